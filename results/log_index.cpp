// The battle log indexed by its bytes: its rules, line ends, numbers and "Turn 1" are ASCII, the
// same bytes in either encoding, and none of them is the second byte of a Shift_JIS character, so
// the matches are found without decoding the log. Only each match's own line and its result are
// compared, with the names and texts in the log's encoding.
#include "results/log_index.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/match.h"
#include "common/cp932_to_utf8.h"
#include "common/line_writer.h"
#include "common/text.h"
#include "results/line_pieces.h"
#include "tournament/roster_list.h"

namespace pelmora {

namespace {

constexpr char kRuleByte = '=';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

std::string InEncoding(std::string_view sjis, TTextEncoding encoding) {
  return encoding == TTextEncoding::Utf8 ? Cp932ToUtf8(sjis) : std::string(sjis);
}

std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

// A character's name as the log writes it. Until a match line has shown its own trailing spaces,
// only the name without them is known, and how many spaces the report's padding may hide.
struct TLogName {
  std::string Text;
  std::size_t BareSize = 0;  // the Shift_JIS bytes of the name without the spaces not yet settled
  std::size_t MaxSpaces = 0;
  std::size_t Spaces = 0;  // its own trailing spaces, once settled
  bool Settled = false;
};

// The fixed texts of a match, in the log's encoding.
struct TLogTexts {
  std::string Opening;         // the match's first rule
  std::string AfterMatchLine;  // from the match line's end to the first turn's summaries
  std::string ResultHeading;
  std::string RollOffHeading;
  std::string VictorySuffix;
  std::string ResultBlock;   // the result's heading between its rules, each line ended
  std::string RollOffBlock;  // the same and the roll-off's heading
  std::vector<TLogName> Names;
};

TLogTexts LogTexts(const TResultsModel& model) {
  TLogTexts texts;
  texts.Opening = Joined({kMatchRule, kLineEnd});
  texts.AfterMatchLine = Joined({kLineEnd, kMatchRule, kLineEnd, kSectionRule, kLineEnd, kTurnLabel,
                                 Decimal(1), kLineEnd, kSectionRule, kLineEnd});
  texts.ResultHeading = InEncoding(kResultHeading, model.Encoding);
  texts.RollOffHeading = InEncoding(kRollOffHeading, model.Encoding);
  texts.VictorySuffix = InEncoding(kVictorySuffix, model.Encoding);
  texts.ResultBlock = Joined({kSectionRule, kLineEnd, texts.ResultHeading, kLineEnd, kSectionRule, kLineEnd});
  texts.RollOffBlock = Joined({texts.ResultBlock, texts.RollOffHeading, kLineEnd});
  // With fewer than two characters no match line settles a name, and the only name fills the
  // name column.
  const bool settled = model.Count() < 2;
  for (const TResultsChara& chara : model.Charas) {
    std::string_view bare = settled ? chara.Name : WithoutTrailingSpaces(chara.Name);
    texts.Names.push_back(
        {InEncoding(bare, model.Encoding), bare.size(), chara.Name.size() - bare.size(), 0, settled});
  }
  return texts;
}

std::size_t LeadingSpaces(std::string_view text) {
  return std::min(text.find_first_not_of(' '), text.size());
}

// Whether the line is the match line of i and j, "NN name vs MM name". A name that no match line
// has settled yet takes the spaces in front of " vs ", but for the separator's own, or those that
// end the line; the report's padding must have room for them.
bool MatchLineFits(std::string_view line, std::int32_t i, std::int32_t j, TLogTexts& texts) {
  TLogName& first = texts.Names[static_cast<std::size_t>(i)];
  TLogName& second = texts.Names[static_cast<std::size_t>(j)];
  std::string_view rest = line;
  if (!TakeFront(rest, PadLeft2Zero(i + 1)) || !TakeFront(rest, kNumberSeparator) ||
      !TakeFront(rest, first.Text))
    return false;
  std::size_t firstSpaces = 0;
  if (!first.Settled) {
    std::size_t spaces = LeadingSpaces(rest);
    std::size_t separatorSpaces = LeadingSpaces(kVersus);
    if (spaces < separatorSpaces || spaces - separatorSpaces > first.MaxSpaces) return false;
    firstSpaces = spaces - separatorSpaces;
    rest.remove_prefix(firstSpaces);
  }
  if (!TakeFront(rest, kVersus) || !TakeFront(rest, PadLeft2Zero(j + 1)) ||
      !TakeFront(rest, kNumberSeparator) || !TakeFront(rest, second.Text))
    return false;
  std::size_t secondSpaces = second.Settled ? 0 : LeadingSpaces(rest);
  if (secondSpaces != rest.size() || secondSpaces > second.MaxSpaces) return false;
  for (auto [name, spaces] : {std::pair{&first, firstSpaces}, std::pair{&second, secondSpaces}}) {
    if (name->Settled) continue;
    name->Text.append(spaces, ' ');
    name->Spaces = spaces;
    name->Settled = true;
  }
  return true;
}

// Whether the log holds part from at on: nothing when it does, Cut when it ends inside it,
// Other when it differs.
std::optional<TResultsRefusal> CompareAt(std::string_view log, std::size_t at, std::string_view part) {
  std::string_view held = log.substr(std::min(at, log.size()), part.size());
  if (held == part) return std::nullopt;
  return part.starts_with(held) ? TResultsRefusal::Cut : TResultsRefusal::Other;
}

// Eight bytes of "=" at once, for the walks over a run of them: most probes that meet a "=" meet
// a rule of a turn, whose ends are walked to before the probe goes on.
constexpr std::uint64_t kRuleWord = 0x3D3D3D3D3D3D3D3DULL;

bool IsRuleWord(std::string_view log, std::size_t at) {
  std::uint64_t word;
  std::memcpy(&word, log.data() + at, sizeof word);
  return word == kRuleWord;
}

// The first byte of the run of "=" that holds at, going back no further than from.
std::size_t RuleRunStart(std::string_view log, std::size_t from, std::size_t at) {
  std::size_t first = at;
  while (first >= from + sizeof kRuleWord && IsRuleWord(log, first - sizeof kRuleWord))
    first -= sizeof kRuleWord;
  while (first > from && log[first - 1] == kRuleByte) --first;
  return first;
}

// The byte after the run of "=" that holds at.
std::size_t RuleRunEnd(std::string_view log, std::size_t at) {
  std::size_t last = at;
  while (last + sizeof kRuleWord <= log.size() && IsRuleWord(log, last)) last += sizeof kRuleWord;
  while (last < log.size() && log[last] == kRuleByte) ++last;
  return last;
}

// The start of the next whole line of the match rule from from on, or npos. Such a line holds
// one of every rule-length-th byte, so the search looks at those alone until it meets a "=".
// A function of its own, called for each match: a browser gives a function the code of its
// optimising compiler only from a later call on, which a read of the whole log in one call would
// never see.
[[gnu::noinline]] std::size_t NextMatchRule(std::string_view log, std::size_t from) {
  const std::size_t length = kMatchRule.size();
  for (std::size_t at = from + length - 1; at < log.size(); at += length) {
    if (log[at] != kRuleByte) continue;
    std::size_t first = RuleRunStart(log, from, at);
    std::size_t last = RuleRunEnd(log, at);
    bool whole = last - first == length && (first == 0 || log[first - 1] == kLineFeed) &&
                 log.substr(last, kLineEnd.size()) == kLineEnd;
    if (whole) return first;
    // On past this run of "=", whatever its length: the next probe is the byte after it.
    at = last - length;
  }
  return std::string_view::npos;
}

// The line that ends with the CR LF before stop, beginning no earlier than floor; stop moves to
// its start. Nothing when there is no such line.
std::optional<std::string_view> LineBefore(std::string_view log, std::size_t floor, std::size_t& stop) {
  if (stop < floor + kLineEnd.size() || log.substr(stop - kLineEnd.size(), kLineEnd.size()) != kLineEnd)
    return std::nullopt;
  std::size_t end = stop - kLineEnd.size();
  std::size_t start = end;
  while (start > floor && log[start - 1] != kLineFeed) --start;
  stop = start;
  return log.substr(start, end - start);
}

// The winner's line of a match whose block is whole between floor and end: the section rule,
// "結果", the rule, on equal hit points the roll-off's heading, its two lines and an empty line,
// then the winner's line and an empty line.
std::optional<std::string_view> WinnerLine(std::string_view log, std::size_t floor, std::size_t end,
                                           const TLogTexts& texts) {
  std::size_t stop = end;
  auto previous = [&] { return LineBefore(log, floor, stop); };
  std::optional<std::string_view> last = previous();
  std::optional<std::string_view> winner = previous();
  std::optional<std::string_view> line = previous();
  if (!last || !last->empty() || !winner || !line) return std::nullopt;
  if (line->empty()) {
    std::optional<std::string_view> second = previous();
    std::optional<std::string_view> first = previous();
    std::optional<std::string_view> rollOff = previous();
    if (!second || second->empty() || !first || first->empty() || rollOff != texts.RollOffHeading)
      return std::nullopt;
    line = previous();
  }
  std::optional<std::string_view> heading = previous();
  std::optional<std::string_view> rule = previous();
  if (line != kSectionRule || heading != texts.ResultHeading || rule != kSectionRule) return std::nullopt;
  return winner;
}

// Whether the block of a match, from floor to end, closes as WinnerLine reads it with the
// winner's line. It is compared from its end, as the texts the block must end with, so that
// only the roll-off's two lines are walked over.
bool ClosesWithWinner(std::string_view log, std::size_t floor, std::size_t end, const TLogName& winner,
                      const TLogTexts& texts) {
  std::string_view rest = log.substr(floor, end - floor);
  if (!TakeBack(rest, kLineEnd) || !TakeBack(rest, kLineEnd) || !TakeBack(rest, texts.VictorySuffix) ||
      !TakeBack(rest, winner.Text))
    return false;
  if (TakeBack(rest, texts.ResultBlock)) return rest.ends_with(kLineEnd);
  if (!TakeBack(rest, kLineEnd)) return false;
  std::size_t stop = floor + rest.size();
  for (int rollLine = 0; rollLine < 2; ++rollLine) {
    std::optional<std::string_view> line = LineBefore(log, floor, stop);
    if (!line || line->empty()) return false;
  }
  rest = log.substr(floor, stop - floor);
  return TakeBack(rest, texts.RollOffBlock) && rest.ends_with(kLineEnd);
}

bool IsVictoryOf(std::optional<std::string_view> line, const TLogName& name, const TLogTexts& texts) {
  std::string_view rest = line.value_or(std::string_view());
  return line && TakeFront(rest, name.Text) && rest == texts.VictorySuffix;
}

// Whether the match is whole, won by the winner, before end, and more lines follow it.
bool EndsEarly(std::string_view log, std::size_t floor, std::size_t end, const TLogName& winner,
               const TLogTexts& texts) {
  for (std::size_t at = log.find(kLineFeed, floor); at != std::string_view::npos && at + 1 < end;
       at = log.find(kLineFeed, at + 1)) {
    if (ClosesWithWinner(log, floor, at + 1, winner, texts)) return true;
  }
  return false;
}

// The names in the model as the log has settled them.
void SettleNames(const TLogTexts& texts, TResultsModel& model) {
  for (std::size_t k = 0; k < model.Charas.size(); ++k) {
    const TLogName& name = texts.Names[k];
    model.Charas[k].Name = model.Charas[k].Name.substr(0, name.BareSize + name.Spaces);
  }
}

// Reads the match of i and j, the last of the round robin or not, from position on: its opening,
// its match line, "Turn 1" and its close with the winner the table gives. Adds it to the model and
// moves position past it, or tells why it is not there whole. A function of its own, called for
// each match, for the reason NextMatchRule is.
[[gnu::noinline]] std::optional<TResultsRefusal> IndexMatch(std::string_view log, std::size_t& position,
                                                            std::int32_t i, std::int32_t j, bool last,
                                                            TLogTexts& texts, TResultsModel& model) {
  if (std::optional<TResultsRefusal> opening = CompareAt(log, position, texts.Opening)) return opening;
  std::size_t lineStart = position + texts.Opening.size();
  std::size_t lineEnd = log.find(kCarriageReturn, lineStart);
  if (lineEnd == std::string_view::npos) return TResultsRefusal::Cut;
  if (!MatchLineFits(log.substr(lineStart, lineEnd - lineStart), i, j, texts)) return TResultsRefusal::Other;
  if (std::optional<TResultsRefusal> turn = CompareAt(log, lineEnd, texts.AfterMatchLine)) return turn;
  const std::size_t floor = lineEnd + kLineEnd.size();
  const std::size_t next = NextMatchRule(log, lineEnd + texts.AfterMatchLine.size());
  const std::size_t end = next == std::string_view::npos ? log.size() : next;
  const bool firstWon = model.Mark(i, j) == TResultMark::Win;
  const TLogName& winner = texts.Names[static_cast<std::size_t>(firstWon ? i : j)];
  const TLogName& loser = texts.Names[static_cast<std::size_t>(firstWon ? j : i)];
  if (!ClosesWithWinner(log, floor, end, winner, texts)) {
    if (IsVictoryOf(WinnerLine(log, floor, end, texts), loser, texts)) return TResultsRefusal::Winner;
    if (last && EndsEarly(log, floor, end, winner, texts)) return TResultsRefusal::Extra;
    return next == std::string_view::npos ? TResultsRefusal::Cut : TResultsRefusal::Other;
  }
  model.Matches.push_back({position, end - position, i, j, firstWon ? i : j});
  position = end;
  return std::nullopt;
}

}  // namespace

TResultsReading IndexLog(std::string_view log, std::size_t start, TResultsModel& model) {
  const std::int32_t n = model.Count();
  const std::int32_t total = n * (n - 1) / 2;
  TLogTexts texts = LogTexts(model);
  model.Matches.clear();
  model.Matches.reserve(static_cast<std::size_t>(total));
  std::size_t position = start;
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = i + 1; j < n; ++j) {
      const auto number = static_cast<std::int32_t>(model.Matches.size()) + 1;
      if (std::optional<TResultsRefusal> refusal =
              IndexMatch(log, position, i, j, number == total, texts, model))
        return {*refusal, *refusal == TResultsRefusal::Extra ? 0 : number, total};
    }
  }
  if (position != log.size()) return {TResultsRefusal::Extra, 0, total};
  SettleNames(texts, model);
  return {TResultsRefusal::None, 0, total};
}

}  // namespace pelmora
