// The compact code of a roster. It is made of the lines as the program reads them (after the line
// reader and, for a UTF-8 roster, in Shift_JIS), so a file rebuilt from it loads as the coded one
// did:
//   byte 0  the version
//   byte 1  flags: the roster is UTF-8; its lines end with LF alone (else CR LF); its last line ends
//   byte 2  the number of lines, empty ones counted
//   then, per line and least significant bit first, a bit that says it holds a character and, if
//   it does, ten 3-bit numbers: 0 for the stamina mark, 1 + its place in the skill table for a
//   letter; padded to a whole byte
//   then each character's name (the rest of its line after the colon) in Shift_JIS, each ended by
//   a line feed.
#include "roster/roster_code.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/cp932_to_utf8.h"
#include "common/line_reader.h"
#include "common/message_box.h"
#include "common/text.h"
#include "common/utf8_to_cp932.h"
#include "roster/chara.h"
#include "roster/roster_loader.h"

namespace pelmora {

namespace {

constexpr std::uint8_t kUtf8Flag = 1;
constexpr std::uint8_t kLineFeedFlag = 2;
constexpr std::uint8_t kEndsWithLineEndFlag = 4;
constexpr std::uint8_t kKnownFlags = kUtf8Flag | kLineFeedFlag | kEndsWithLineEndFlag;
constexpr int kSlotBits = 3;
constexpr char kNameEnd = '\n';

// The slot's number: 0 for the stamina mark, 1 + the letter's place in the skill table.
std::optional<unsigned> SlotNumber(std::string_view ch) {
  if (ch == kStaminaMark) return 0;
  for (std::size_t k = 0; k < kSkillTable.size(); ++k)
    if (ch == kSkillTable[k].Letter) return static_cast<unsigned>(k + 1);
  return std::nullopt;
}

std::string_view SlotText(unsigned number) {
  return number == 0 ? kStaminaMark : kSkillTable[number - 1].Letter;
}

// A name a line can hold and a textarea can show: well-formed Shift_JIS without control
// characters.
bool IsPlainName(std::string_view name) {
  for (std::size_t at = 0; at < name.size(); ++at) {
    auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (!IsSjisLeadByte(byte)) continue;
    if (at + 1 >= name.size()) return false;
    auto trail = static_cast<unsigned char>(name[++at]);
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return false;
  }
  return true;
}

// Whether a Shift_JIS line is one the program reads as a character, its messages kept quiet.
bool IsCharaLine(std::string_view line) {
  TMessageBoxPresenter before = SetMessageBoxPresenter([](std::string_view) {});
  TChara chara;
  bool good = ParseCharaLine(chara, line);
  SetMessageBoxPresenter(std::move(before));
  return good;
}

class TBitWriter {
 public:
  void Put(unsigned value, int bits) {
    for (int k = 0; k < bits; ++k, ++count_) {
      if (count_ % 8 == 0) bytes_.push_back('\0');
      if ((value >> k & 1U) != 0) bytes_.back() = static_cast<char>(bytes_.back() | 1 << (count_ % 8));
    }
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::size_t count_ = 0;
};

class TBitReader {
 public:
  explicit TBitReader(std::string_view bytes) : bytes_(bytes) {}
  std::optional<unsigned> Take(int bits) {
    unsigned value = 0;
    for (int k = 0; k < bits; ++k, ++count_) {
      if (count_ / 8 >= bytes_.size()) return std::nullopt;
      value |= (static_cast<unsigned char>(bytes_[count_ / 8]) >> (count_ % 8) & 1U) << k;
    }
    return value;
  }
  std::size_t BytesUsed() const { return (count_ + 7) / 8; }

 private:
  std::string_view bytes_;
  std::size_t count_ = 0;
};

}  // namespace

std::optional<std::string> RosterCode(std::string_view roster) {
  std::vector<std::string> lines = SplitLines(roster);
  if (lines.size() > kRosterCapacity) return std::nullopt;
  bool utf8 = IsUtf8Roster(lines);
  std::size_t firstLineFeed = roster.find('\n');
  std::uint8_t flags = utf8 ? kUtf8Flag : 0;
  if (firstLineFeed != std::string_view::npos && (firstLineFeed == 0 || roster[firstLineFeed - 1] != '\r'))
    flags |= kLineFeedFlag;
  if (!lines.empty() && roster.ends_with('\n')) flags |= kEndsWithLineEndFlag;
  TBitWriter slots;
  std::string names;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    std::string line = std::move(lines[index]);
    if (utf8) {
      if (index == 0 && line.starts_with(kUtf8ByteOrderMark)) line.erase(0, kUtf8ByteOrderMark.size());
      std::string converted;
      if (Utf8ToCp932(line, converted)) return std::nullopt;
      line = std::move(converted);
    }
    slots.Put(line.empty() ? 0 : 1, 1);
    // A last line left empty (by a lone carriage return, or a byte-order mark alone) is read
    // only where a line end follows it.
    if (line.empty() && index + 1 == lines.size()) flags |= kEndsWithLineEndFlag;
    if (line.empty()) continue;
    if (!IsCharaLine(line)) return std::nullopt;
    std::size_t at = 0;
    for (std::int32_t slot = 0; slot < SkillAreaWidth; ++slot) {
      std::size_t length = SjisCharLength(line, at);
      slots.Put(*SlotNumber(std::string_view(line).substr(at, length)), kSlotBits);
      at += length;
    }
    std::string_view name = std::string_view(line).substr(at + kNameColon.size());
    if (!IsPlainName(name)) return std::nullopt;
    names += name;
    names += kNameEnd;
  }
  // Without a line end in the file rebuilt, which line end is no part of the roster.
  if (lines.size() <= 1 && (flags & kEndsWithLineEndFlag) == 0)
    flags &= static_cast<std::uint8_t>(~kLineFeedFlag);
  std::string code;
  code += static_cast<char>(kRosterCodeVersion);
  code += static_cast<char>(flags);
  code += static_cast<char>(lines.size());
  return code + slots.Bytes() + names;
}

std::optional<std::string> RosterFromCode(std::string_view code) {
  if (code.size() < 3 || static_cast<std::uint8_t>(code[0]) != kRosterCodeVersion) return std::nullopt;
  auto flags = static_cast<std::uint8_t>(code[1]);
  auto lineCount = static_cast<std::size_t>(static_cast<unsigned char>(code[2]));
  if ((flags & ~kKnownFlags) != 0 || lineCount > kRosterCapacity) return std::nullopt;
  TBitReader reader(code.substr(3));
  std::vector<std::string> lines(lineCount);
  std::vector<std::size_t> charaLines;
  for (std::size_t index = 0; index < lineCount; ++index) {
    std::optional<unsigned> holdsChara = reader.Take(1);
    if (!holdsChara) return std::nullopt;
    if (*holdsChara == 0) continue;
    charaLines.push_back(index);
    for (std::int32_t slot = 0; slot < SkillAreaWidth; ++slot) {
      std::optional<unsigned> number = reader.Take(kSlotBits);
      if (!number || *number > kSkillTable.size()) return std::nullopt;
      lines[index] += SlotText(*number);
    }
    lines[index] += kNameColon;
  }
  std::string_view names = code.substr(3 + reader.BytesUsed());
  for (std::size_t index : charaLines) {
    std::size_t end = names.find(kNameEnd);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view name = names.substr(0, end);
    names.remove_prefix(end + 1);
    if (!IsPlainName(name)) return std::nullopt;
    lines[index] += name;
    if (!IsCharaLine(lines[index])) return std::nullopt;
  }
  if (!names.empty()) return std::nullopt;
  bool utf8 = (flags & kUtf8Flag) != 0;
  std::string_view lineEnd = (flags & kLineFeedFlag) != 0 ? "\n" : "\r\n";
  // A UTF-8 roster without a character is told from a Shift_JIS one by its byte-order mark.
  std::string roster =
      utf8 && charaLines.empty() && lineCount > 0 ? std::string(kUtf8ByteOrderMark) : std::string();
  for (std::size_t index = 0; index < lineCount; ++index) {
    if (index > 0) roster += lineEnd;
    if (!utf8) {
      roster += lines[index];
      continue;
    }
    // A UTF-8 roster's names are characters Shift_JIS and UTF-8 share: they come back as coded.
    std::string utf8Line = Cp932ToUtf8(lines[index]);
    std::string back;
    if (Utf8ToCp932(utf8Line, back) || back != lines[index]) return std::nullopt;
    roster += utf8Line;
  }
  if ((flags & kEndsWithLineEndFlag) != 0 || (lineCount > 0 && lines.back().empty())) roster += lineEnd;
  return roster;
}

}  // namespace pelmora
