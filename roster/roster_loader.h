// The roster loader: reads キャラクター.txt and turns each non-empty line into the next record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/sjis_literal.h"
#include "common/text.h"
#include "roster/chara.h"

namespace pelmora {

// The roster file, in the working directory. Its name is UTF-8 for the file system.
inline constexpr std::u8string_view kRosterFileName = u8"キャラクター.txt";

// What the loader shows when the roster file cannot be read.
inline constexpr std::string_view kRosterReadFailedMessage = "キャラクター.txt読み込み失敗"_sj;

// What a line that cannot be read shows: its own message (a character of the skill area that is
// neither a mark nor a skill letter, no "：" after it, no name), then kCharaErrorMessage. No
// message names the line.
inline constexpr std::string_view kSkillErrorMessage = "スキル解析エラー"_sj;
inline constexpr std::string_view kColonErrorMessage = "：じゃないエラー"_sj;
inline constexpr std::string_view kNoNameErrorMessage = "名前ないエラー"_sj;
inline constexpr std::string_view kCharaErrorMessage = "キャラクター解析エラー"_sj;
// How the box that names a character Shift_JIS lacks in a roster saved as UTF-8 ends; it begins
// with the line's number and the character's code point.
inline constexpr std::string_view kNoSjisCharMessageEnd = "」はShift_JISにない文字です"_sj;

// A stamina mark, which the ranking shows again in front of the skill letters.
inline constexpr std::string_view kStaminaMark = "■"_sj;

// What ends a line's marks and letters and begins its name.
inline constexpr std::string_view kNameColon = "："_sj;

// The number of leading characters of a line that hold stamina marks and skill letters.
inline constexpr std::int32_t SkillAreaWidth = 10;

// Characters of a name that are kept; the rest of a longer name is dropped.
inline constexpr std::int32_t kMaxNameLength = 999;

// The encoding the roster file was saved in, as the last LoadRoster found it; a run writes its
// files in the same encoding.
extern TTextEncoding RosterEncoding;

// Loads the roster file of the working directory, saved as Shift_JIS or as UTF-8. False after
// the failure has been shown.
bool LoadRoster();

// Clears the record and fills it from one non-empty line. False after its own message; then
// faultColumn, where given, holds the 1-based position in characters of the first character at
// fault (the one past the marks and letters for a missing colon, the one after the colon for a
// missing name).
bool ParseCharaLine(TChara& chara, std::string_view line, std::int32_t* faultColumn = nullptr);

// What a load of a roster file holding text would say of each of its lines, without running it:
// the message the line's own box would show (the first fault of the line, with its column), or
// the character's summary as the result report lists it. Unlike a load, every line up to
// checkedLines is checked, past the first fault and past the roster's last slot; the lines after
// those are counted only.
struct TLineCheck {
  std::int32_t Number = 0;  // 1-based, empty lines counted
  std::string Message;      // Shift_JIS; empty for a good or an empty line
  std::int32_t Column = 0;  // of the first character at fault; 0 where Message is empty
  std::string Summary;      // Shift_JIS; a good line's character
};

struct TRosterCheck {
  TTextEncoding Encoding = TTextEncoding::ShiftJis;
  std::int32_t LineCount = 0;  // beyond kRosterCapacity, a load fails with kRosterReadFailedMessage
  std::vector<TLineCheck> Lines;
};

// Whether a roster's lines are a roster saved as UTF-8 (else they are Shift_JIS).
bool IsUtf8Roster(std::span<const std::string> lines);

TRosterCheck CheckRoster(std::string_view text, std::size_t checkedLines = SIZE_MAX);

// Fills a slot from a one-character letter; false when it is no skill letter.
bool SkillFromLetter(TSkill& slot, std::string_view letter);

}  // namespace pelmora
