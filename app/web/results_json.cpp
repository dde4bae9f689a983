// The page's JSON, written by hand: a few hundred short texts, where a library would cost more
// than it saves. Every text is the files' own, converted to UTF-8 to be shown.
#include "app/web/results_json.h"

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "battle/match.h"
#include "common/cp932_to_utf8.h"
#include "common/line_writer.h"
#include "common/text.h"
#include "roster/chara.h"
#include "roster/roster_loader.h"
#include "tournament/round_robin.h"
#include "tournament/run.h"

namespace pelmora {

namespace {

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
void AppendString(std::string& json, std::string_view utf8) {
  // Bytes of 0x80 and above pass through unchanged, so the input must already be UTF-8; only the
  // quote, the backslash and bytes below 0x20 are escaped.
  json += '"';
  for (char byte : utf8) {
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += byte;
    } else if (static_cast<unsigned char>(byte) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
      json += escaped;
    } else {
      json += byte;
    }
  }
  json += '"';
}

// Shift_JIS text is converted to UTF-8 first and only then escaped.
void AppendSjisString(std::string& json, std::string_view sjis) { AppendString(json, Cp932ToUtf8(sjis)); }

void AppendNumber(std::string& json, std::int32_t number) { json += std::string_view(Decimal(number)); }

// The kinds of the table's cells, in the order of TResultMark, each with the text it shows.
void AppendMarks(std::string& json) {
  // The page indexes this array with the table's mark bytes, so reordering these three entries
  // changes what every cell shows.
  json += "\"marks\":[{\"kind\":\"own\",\"text\":";
  AppendSjisString(json, kOwnMark);
  json += "},{\"kind\":\"win\",\"text\":";
  AppendSjisString(json, kWinMark);
  json += "},{\"kind\":\"loss\",\"text\":";
  AppendSjisString(json, kLossMark);
  json += "}]";
}

void AppendCharacters(std::string& json, const TResultsModel& model) {
  json += "\"characters\":[";
  // A comma goes before every entry but the first, so the array never ends in a trailing comma.
  for (std::int32_t k = 0; k < model.Count(); ++k) {
    const TResultsChara& chara = model.Charas[static_cast<std::size_t>(k)];
    json += k == 0 ? "{\"number\":" : ",{\"number\":";
    // The number is the position plus one, passed through PadLeft2Zero and sent as a JSON string,
    // so the page receives it already formatted.
    AppendString(json, PadLeft2Zero(k + 1));
    json += ",\"name\":";
    AppendSjisString(json, chara.Name);
    json += ",\"skillArea\":";
    AppendSjisString(json, chara.SkillArea);
    json += ",\"wins\":";
    AppendNumber(json, chara.Wins);
    json += ",\"losses\":";
    AppendNumber(json, chara.Losses);
    json += '}';
  }
  json += ']';
}

}  // namespace

std::string ResultsJson(const TResultsModel& model, int report) {
  std::string json = "{\"encoding\":";
  // Any encoding other than Utf8 is named "shift_jis".
  AppendString(json, model.Encoding == TTextEncoding::Utf8 ? "utf-8" : "shift_jis");
  json += ",\"lineEnd\":";
  AppendString(json, kLineEnd);
  json += ",\"report\":";
  // This is the index, 0 or 1, of the file among the two given that was read as the report.
  AppendNumber(json, report);
  json += ',';
  AppendMarks(json);
  json += ',';
  AppendCharacters(json, model);
  json += ",\"ranking\":[";
  for (std::size_t p = 0; p < model.Ranking.size(); ++p) {
    if (p > 0) json += ',';
    AppendNumber(json, model.Ranking[p]);
  }
  json += "],\"matchCount\":";
  // The page splits the flat array from MatchIndex with these two numbers: three matches give
  // fifteen numbers, five per match.
  AppendNumber(json, static_cast<std::int32_t>(model.Matches.size()));
  json += ",\"matchFields\":";
  AppendNumber(json, static_cast<std::int32_t>(kMatchFields));
  json += '}';
  return json;
}

std::string RefusalJson(const TResultsReading& reading) {
  std::string json = "{\"refusal\":";
  AppendString(json, RefusalName(reading.Refusal));
  json += ",\"match\":";
  AppendNumber(json, reading.Match);
  json += ",\"total\":";
  AppendNumber(json, reading.Total);
  json += '}';
  return json;
}

std::vector<std::int32_t> MatchIndex(const TResultsModel& model) {
  // Offsets and lengths are size_t, but the page reads 32-bit signed numbers; anything above
  // 2147483647 throws overflow_error instead of wrapping to a negative value.
  auto checked = [](std::size_t value) {
    if (value > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw std::overflow_error("a battle log beyond 2 GiB");
    return static_cast<std::int32_t>(value);
  };
  std::vector<std::int32_t> index;
  // Reserves exactly five slots per match, so the inserts below never reallocate.
  index.reserve(model.Matches.size() * kMatchFields);
  for (const TResultsMatch& match : model.Matches) {
    // The order here must match the kMatchFields layout the page reads: offset, length, first,
    // second, winner.
    index.insert(index.end(),
                 {checked(match.Offset), checked(match.Length), match.First, match.Second, match.Winner});
  }
  return index;
}

std::string RosterFormatJson() {
  std::string json = "{\"file\":";
  // The file name's elements are reinterpreted as char, so its bytes go out as they are, with no
  // Shift_JIS conversion like the texts around it.
  AppendString(
      json, std::string_view(reinterpret_cast<const char*>(kRosterFileName.data()), kRosterFileName.size()));
  json += ",\"lines\":";
  AppendNumber(json, static_cast<std::int32_t>(kRosterCapacity));
  json += ",\"mark\":";
  AppendSjisString(json, kStaminaMark);
  json += ",\"slots\":";
  AppendNumber(json, static_cast<std::int32_t>(kSkillSlotCount));
  json += ",\"colon\":";
  AppendSjisString(json, kNameColon);
  json += ",\"longestName\":";
  AppendNumber(json, kMaxNameLength);
  json += ",\"skills\":[";
  for (const TSkillTableEntry& skill : kSkillTable) {
    // Comparing the entry's address with the table's first element skips the comma before the
    // first entry only.
    if (&skill != kSkillTable.data()) json += ',';
    json += "{\"letter\":";
    AppendSjisString(json, skill.Letter);
    json += ",\"name\":";
    AppendSjisString(json, skill.Name);
    json += '}';
  }
  json += "]}";
  return json;
}

const char* MessageKind(std::string_view message) {
  // Six messages are matched exactly. The last kind is matched only by its ending, so any text
  // before that ending still counts. Anything else is "other".
  if (message == kClosingMessage) return "closing";
  if (message == kRosterReadFailedMessage) return "rosterReadFailed";
  if (message == kSkillErrorMessage) return "skillError";
  if (message == kColonErrorMessage) return "colonError";
  if (message == kNoNameErrorMessage) return "noNameError";
  if (message == kCharaErrorMessage) return "charaError";
  if (message.ends_with(kNoSjisCharMessageEnd)) return "noSjisChar";
  return "other";
}

std::string RosterCheckJson(const TRosterCheck& check) {
  std::string json = "{\"encoding\":";
  AppendString(json, check.Encoding == TTextEncoding::Utf8 ? "utf-8" : "shift_jis");
  json += ",\"lineCount\":";
  AppendNumber(json, check.LineCount);
  json += ",\"limit\":";
  AppendNumber(json, static_cast<std::int32_t>(kRosterCapacity));
  json += ",\"lines\":[";
  bool first = true;
  for (const TLineCheck& line : check.Lines) {
    // A line with neither a message nor a summary is left out. A line with a message writes the
    // message, its kind and its column, and not its summary.
    if (line.Message.empty() && line.Summary.empty()) continue;
    json += first ? "{\"number\":" : ",{\"number\":";
    first = false;
    AppendNumber(json, line.Number);
    if (line.Message.empty()) {
      json += ",\"summary\":";
      AppendSjisString(json, line.Summary);
    } else {
      json += ",\"message\":";
      AppendSjisString(json, line.Message);
      json += ",\"kind\":";
      AppendString(json, MessageKind(line.Message));
      json += ",\"column\":";
      AppendNumber(json, line.Column);
    }
    json += '}';
  }
  json += "]}";
  return json;
}

}  // namespace pelmora
