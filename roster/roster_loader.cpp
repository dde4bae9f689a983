// The roster file and its line parser. Positions in a line count Shift_JIS characters; a roster
// saved as UTF-8 is turned into Shift_JIS first.
#include "roster/roster_loader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "common/checked.h"
#include "common/line_reader.h"
#include "common/line_writer.h"
#include "common/message_box.h"
#include "common/text.h"
#include "common/utf8_to_cp932.h"

namespace pelmora {

namespace {

// Walks a line character by character; past its end every character is the empty text.
class TCharCursor {
 public:
  explicit TCharCursor(std::string_view line) : line_(line) {}

  std::string_view Next() {
    if (pos_ >= line_.size()) return {};
    std::string_view ch = line_.substr(pos_, SjisCharLength(line_, pos_));
    pos_ += ch.size();
    return ch;
  }

  // The rest of the line from here, at most maxChars characters of it.
  std::string_view Take(std::int32_t maxChars) {
    std::size_t start = pos_;
    for (std::int32_t n = 0; n < maxChars && pos_ < line_.size(); ++n) pos_ += SjisCharLength(line_, pos_);
    return line_.substr(start, pos_ - start);
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

// The message for a character that Shift_JIS lacks. The box shows Shift_JIS text, so the
// character is named by its code point, on its 1-based line of the file.
std::string NoSjisCharMessage(int lineNumber, char32_t codePoint) {
  char codePointText[16];
  std::snprintf(codePointText, sizeof codePointText, "U+%04X", static_cast<unsigned>(codePoint));
  std::string message = std::to_string(lineNumber);
  message += "行目の「"_sj;
  message += codePointText;
  message += kNoSjisCharMessageEnd;
  return message;
}

// The 1-based position, in characters, of the first codePoint in a UTF-8 line (0: none).
std::int32_t Utf8Column(std::string_view utf8, char32_t codePoint) {
  std::int32_t column = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    ++column;
    auto lead = static_cast<unsigned char>(utf8[at]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t decoded = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && at + k < utf8.size(); ++k)
      decoded = decoded << 6 | (static_cast<unsigned char>(utf8[at + k]) & 0x3F);
    if (decoded == codePoint) return column;
    at += length;
  }
  return 0;
}

// Turns the lines of a roster saved as UTF-8 into the Shift_JIS lines the same roster would have,
// each character into one character, so positions and lengths count as they do in Shift_JIS. A
// byte-order mark counts only where it opens the file. Nothing is converted unless every
// character can be: false after the message that names the first one that cannot.
bool ConvertUtf8Roster(std::span<std::string> lines) {
  if (!lines.empty() && lines.front().starts_with(kUtf8ByteOrderMark))
    lines.front().erase(0, kUtf8ByteOrderMark.size());
  std::vector<std::string> converted(lines.size());
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (std::optional<char32_t> missing = Utf8ToCp932(lines[index], converted[index])) {
      ShowMessageBox(NoSjisCharMessage(static_cast<int>(index) + 1, *missing));
      return false;
    }
  }
  std::move(converted.begin(), converted.end(), lines.begin());
  return true;
}

}  // namespace

// Every character line of a Shift_JIS roster begins with a byte that cannot begin a UTF-8
// sequence, so lines that are all well-formed UTF-8 and not plain ASCII were never a roster that
// loads: they are a roster saved as UTF-8. Each line is judged on its own, so a sequence cut by a
// line end makes the file Shift_JIS.
bool IsUtf8Roster(std::span<const std::string> lines) {
  bool beyondAscii = false;
  for (const std::string& line : lines) {
    if (!IsWellFormedUtf8(line)) return false;
    beyondAscii = beyondAscii || HoldsBeyondAscii(line);
  }
  return beyondAscii;
}

TTextEncoding RosterEncoding = TTextEncoding::ShiftJis;

bool LoadRoster() {
  std::vector<std::string> lines(kRosterCapacity);
  int count = 0;
  if (!ReadLinesFile(std::filesystem::path(kRosterFileName), lines, count)) {
    ShowMessageBox(kRosterReadFailedMessage);
    return false;
  }
  std::span<std::string> filled = std::span(lines).first(static_cast<std::size_t>(count));
  RosterEncoding = IsUtf8Roster(filled) ? TTextEncoding::Utf8 : TTextEncoding::ShiftJis;
  if (RosterEncoding == TTextEncoding::Utf8 && !ConvertUtf8Roster(filled)) {
    ShowMessageBox(kCharaErrorMessage);
    return false;
  }
  RosterCount = 0;
  for (int index = 0; index < count; ++index) {
    const std::string& line = lines[static_cast<std::size_t>(index)];
    if (line.empty()) continue;
    if (!ParseCharaLine(RosterAt(RosterCount), line)) {
      ShowMessageBox(kCharaErrorMessage);
      return false;
    }
    CheckedIncrement(RosterCount);
  }
  return true;
}

bool ParseCharaLine(TChara& chara, std::string_view line, std::int32_t* faultColumn) {
  ClearChara(chara);
  TCharCursor cursor(line);
  auto fault = [faultColumn](std::string_view message, std::int32_t column) {
    if (faultColumn != nullptr) *faultColumn = column;
    ShowMessageBox(message);
    return false;
  };
  for (std::int32_t position = 1; position <= SkillAreaWidth; ++position) {
    std::string_view ch = cursor.Next();
    if (ch == kStaminaMark) {
      CheckedIncrement(chara.Stamina);
      chara.MaxHP = CheckedAdd(chara.MaxHP, chara.Stamina);
      chara.HP = CheckedAdd(chara.HP, chara.Stamina);
    } else if (SkillFromLetter(chara.Skill(chara.SkillCount), ch)) {
      CheckedIncrement(chara.SkillCount);
    } else {
      return fault(kSkillErrorMessage, position);
    }
  }
  if (cursor.Next() != kNameColon) return fault(kColonErrorMessage, SkillAreaWidth + 1);
  chara.Name = cursor.Take(kMaxNameLength);
  if (chara.Name.empty()) return fault(kNoNameErrorMessage, SkillAreaWidth + 2);
  return true;
}

TRosterCheck CheckRoster(std::string_view text, std::size_t checkedLines) {
  TRosterCheck check;
  std::vector<std::string> lines = SplitLines(text);
  check.LineCount = static_cast<std::int32_t>(lines.size());
  check.Encoding = IsUtf8Roster(lines) ? TTextEncoding::Utf8 : TTextEncoding::ShiftJis;
  std::string shown;
  TMessageBoxPresenter before =
      SetMessageBoxPresenter([&shown](std::string_view message) { shown = message; });
  TChara chara;
  std::string converted;
  for (std::size_t index = 0; index < std::min(lines.size(), checkedLines); ++index) {
    TLineCheck& line = check.Lines.emplace_back();
    line.Number = static_cast<std::int32_t>(index) + 1;
    std::string_view sjis = lines[index];
    if (check.Encoding == TTextEncoding::Utf8) {
      std::string_view utf8 = lines[index];
      if (index == 0 && utf8.starts_with(kUtf8ByteOrderMark)) utf8.remove_prefix(kUtf8ByteOrderMark.size());
      if (std::optional<char32_t> missing = Utf8ToCp932(utf8, converted)) {
        line.Message = NoSjisCharMessage(line.Number, *missing);
        line.Column = Utf8Column(utf8, *missing);
        continue;
      }
      sjis = converted;
    }
    if (sjis.empty()) continue;
    std::int32_t column = 0;
    shown.clear();
    if (ParseCharaLine(chara, sjis, &column)) {
      TLineBuffer summary;
      CharaSummary(summary, chara, ByteLength(chara.Name));
      line.Summary = summary.Text();
    } else {
      line.Message = shown;
      line.Column = column;
    }
  }
  SetMessageBoxPresenter(std::move(before));
  return check;
}

bool SkillFromLetter(TSkill& slot, std::string_view letter) {
  slot.UsedThisTurn = false;
  slot.Spent = false;
  slot.Name.clear();
  for (const TSkillTableEntry& entry : kSkillTable) {
    if (letter == entry.Letter) slot.Name = entry.Name;
  }
  return !slot.Name.empty();
}

}  // namespace pelmora
