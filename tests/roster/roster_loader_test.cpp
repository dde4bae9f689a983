// The roster loader, always through a real roster file in a temporary working directory.
#include "roster/roster_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/sjis_literal.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sjis_compare.h"
#include "tests/support/work_dir.h"

namespace pelmora {
namespace {

using testing::WithCrLf;
using testing::WriteFileBytes;

// Four marks and six letters: the marks give stamina 4 and HP 10, which is 1+2+3+4; the letters
// give six skill slots.
constexpr std::string_view kBrave = "■■■炸斬■霧楽イ空：勇者"_sj;
// Ten marks and no letters: stamina 10, HP 55 (the sum 1 to 10), no skill.
constexpr std::string_view kWarrior = "■■■■■■■■■■：戦士"_sj;
// The ten-character skill area with no colon after it, which the tests join to a colon and name
// where they need one.
constexpr std::string_view kTenLetters = "炸斬イ報霧楽空炸斬イ"_sj;
constexpr std::int32_t kUntouched = 77;  // a roster count no file here produces

// Reserves the whole size once, since the tests build names of millions of bytes; zero times gives
// an empty string.
std::string Repeat(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Each copy ends in CRLF, so count copies make count lines; a count of 0 gives an empty file.
std::string Lines(std::string_view line, int count) { return Repeat(std::string(line) + "\r\n", count); }

// The roster records and RosterCount are shared state that each load overwrites, so tests that
// load several times read only the latest load's records.
class RosterLoader : public ::testing::Test {
 protected:
  // Loads the roster file as it stands and returns the texts of the boxes shown.
  std::vector<std::string> Load(bool expectOk) {
    // Made before the load so it records only the boxes this load shows.
    testing::TMessageRecorder recorder;
    EXPECT_EQ(LoadRoster(), expectOk);
    return recorder.Texts();
  }

  std::vector<std::string> Load(const std::string& bytes, bool expectOk) {
    WriteFileBytes(kRosterFileName, bytes);
    return Load(expectOk);
  }

  // A fresh temporary working directory for each test, which holds that test's roster file.
  testing::TScopedWorkDir dir_;
};

// The first record is dirtied first (wins, a result, spent skills) so the load is seen to clear
// everything, not just the fields it parses.
TEST_F(RosterLoader, WorkedExampleFillsAClearedRecord) {
  TChara& first = RosterAt(0);
  first.Wins = 3;
  first.Result(5) = "○"_sj;
  for (TSkill& skill : first.Skills) skill.UsedThisTurn = skill.Spent = true;
  EXPECT_TRUE(Load(WithCrLf(std::string(kBrave) + "\n"), true).empty());
  ASSERT_EQ(RosterCount, 1);
  EXPECT_SJIS_EQ("勇者"_sj, first.Name);
  EXPECT_EQ(first.Stamina, 4);
  EXPECT_EQ(first.HP, 10);
  EXPECT_EQ(first.MaxHP, 10);
  EXPECT_EQ(first.Wins, 0);
  EXPECT_EQ(first.Losses, 0);
  EXPECT_EQ(first.Result(5), "");
  // Six slots, one per letter; the one mark among the letters takes no slot.
  ASSERT_EQ(first.SkillCount, 6);
  const std::string_view names[] = {kBlastSkill,    kSlashSkill, kMistWallSkill,
                                    kParadiseSkill, kSwordSkill, kAirPressureSkill};
  for (std::int32_t slot = 0; slot < 6; ++slot) {
    EXPECT_EQ(first.Skill(slot).Name, names[slot]) << slot;
    EXPECT_TRUE(first.Skill(slot).Ready()) << slot;
  }
}

// Per line: stamina, HP, skill count and the name as kept, which stops at 999 characters whatever
// their width.
TEST_F(RosterLoader, WhatALineYields) {
  const std::string tenMarks(std::string("■■■■■■■■■■："_sj));
  const std::string longName = Repeat("名"_sj, 1005);
  const std::string mixedName = Repeat("名a"_sj, 600);
  struct TCase {
    const char* Name;
    std::string Line;
    std::int32_t Stamina;
    std::int32_t HP;
    std::int32_t SkillCount;
    std::string CharaName;
  };
  // For 1005 full-width characters the name keeps 999 × 2 = 1998 bytes. For 600 pairs of "名a", 999
  // characters are 499 pairs plus one 名, that is 500 × 2 + 499 bytes. A lone lead byte counts as
  // one character: kept as the 999th, dropped as the 1000th.
  const TCase cases[] = {
      {"ten marks", std::string(kWarrior), 10, 55, 0, std::string("戦士"_sj)},
      {"ten letters", std::string("炸斬イ報霧楽空炸斬イ：X"_sj), 0, 0, 10, "X"},
      {"1005 full-width characters", tenMarks + longName, 10, 55, 0, longName.substr(0, 2 * 999)},
      {"mixed widths", tenMarks + mixedName, 10, 55, 0, mixedName.substr(0, 500 * 2 + 499)},
      {"lead byte ends a 999-character name", tenMarks + longName.substr(0, 2 * 998) + "\x81", 10, 55, 0,
       longName.substr(0, 2 * 998) + "\x81"},
      {"lead byte after 999 characters", tenMarks + longName.substr(0, 2 * 999) + "\x81", 10, 55, 0,
       longName.substr(0, 2 * 999)},
      {"lead byte alone", tenMarks + "\x81", 10, 55, 0, "\x81"},
      {"spaces, colons and marks", std::string("■■■■■■■■■■： 勇 者：■ ： ■ "_sj), 10, 55, 0,
       std::string(" 勇 者：■ ： ■ "_sj)},
  };
  // No file is removed between cases; each load replaces the single record, so RosterAt(0) is
  // always the current case's character.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(c.Line + "\r\n", true);
    ASSERT_EQ(RosterCount, 1);
    const TChara& chara = RosterAt(0);
    EXPECT_EQ(chara.Stamina, c.Stamina);
    EXPECT_EQ(chara.HP, c.HP);
    EXPECT_EQ(chara.MaxHP, c.HP);
    EXPECT_EQ(chara.SkillCount, c.SkillCount);
    EXPECT_SJIS_EQ(c.CharaName, chara.Name);
  }
  // The letters' skills in order: 炸 blast, 斬 slash, イ sword, 報 retaliation, 霧 mist wall, 楽
  // paradise, 空 air pressure, repeated for the last three.
  const std::string_view tenNames[] = {kBlastSkill,    kSlashSkill,    kSwordSkill,       kRetaliationSkill,
                                       kMistWallSkill, kParadiseSkill, kAirPressureSkill, kBlastSkill,
                                       kSlashSkill,    kSwordSkill};
  // Written without a final line end, so a last line without CRLF still loads.
  Load(std::string("炸斬イ報霧楽空炸斬イ：X"_sj), true);
  for (std::int32_t slot = 0; slot < 10; ++slot)
    EXPECT_EQ(RosterAt(0).Skill(slot).Name, tenNames[slot]) << slot;
}

// An empty file and a file of empty lines both load, with no boxes and no characters.
TEST_F(RosterLoader, EmptyLinesTakeNoPlace) {
  EXPECT_TRUE(Load("", true).empty());
  EXPECT_EQ(RosterCount, 0);
  EXPECT_TRUE(Load("\r\n\r\n\n", true).empty());
  EXPECT_EQ(RosterCount, 0);
  Load(WithCrLf("\n" + std::string(kBrave) + "\n\n\n" + std::string(kWarrior) + "\n\n"), true);
  ASSERT_EQ(RosterCount, 2);
  EXPECT_SJIS_EQ("勇者"_sj, RosterAt(0).Name);
  EXPECT_SJIS_EQ("戦士"_sj, RosterAt(1).Name);
  // Sixty characters and forty empty lines make exactly 100 lines, so the load goes through with
  // 60 records. The "101st line empty" failure shows that empty lines still count toward the
  // limit.
  Load(Lines(kWarrior, 60) + Lines("", 40), true);
  EXPECT_EQ(RosterCount, 60);
}

// A hundred lines is the most that loads; the numbered names show the last line lands in slot 99,
// in file order.
TEST_F(RosterLoader, OneHundredCharacters) {
  std::string file;
  for (int i = 0; i < 100; ++i) file += std::string(kWarrior) + std::to_string(i) + "\r\n";
  EXPECT_TRUE(Load(file, true).empty());
  ASSERT_EQ(RosterCount, 100);
  EXPECT_SJIS_EQ(std::string("戦士99"_sj), RosterAt(99).Name);
}

// Two kinds of failure appear. One is a file that cannot be read (missing, over 100 lines, or a
// UTF-8 character with no Shift_JIS form): it shows one box and leaves the count untouched. The
// other is a bad line: it shows its own box then the character box, and keeps the lines before it,
// so "third line bad" leaves 2.
TEST_F(RosterLoader, FailuresAndTheirMessages) {
  const std::string good = Lines(kBrave, 1) + Lines(kWarrior, 1);
  struct TCase {
    const char* Name;
    std::optional<std::string> File;  // no roster file at all when empty
    std::vector<std::string_view> Messages;
    std::int32_t RosterCount;
  };
  const TCase cases[] = {
      {"missing file", std::nullopt, {kRosterReadFailedMessage}, kUntouched},
      {"101 lines", Lines(kWarrior, 101), {kRosterReadFailedMessage}, kUntouched},
      {"101st line empty", Lines(kWarrior, 100) + "\r\n", {kRosterReadFailedMessage}, kUntouched},
      {"shorter than 10", Lines("■■■炸斬"_sj, 1), {kSkillErrorMessage, kCharaErrorMessage}, 0},
      {"spaces only", Lines("   ", 1), {kSkillErrorMessage, kCharaErrorMessage}, 0},
      {"three marks and the colon", Lines("■■■：勇者"_sj, 1), {kSkillErrorMessage, kCharaErrorMessage}, 0},
      {"ten characters only", Lines(kTenLetters, 1), {kColonErrorMessage, kCharaErrorMessage}, 0},
      {"half-width colon",
       Lines(std::string(kTenLetters) + ":X", 1),
       {kColonErrorMessage, kCharaErrorMessage},
       0},
      {"eleven letters",
       Lines("炸斬イ報霧楽空炸斬イ炸：X"_sj, 1),
       {kColonErrorMessage, kCharaErrorMessage},
       0},
      {"nothing after the colon",
       Lines("炸斬イ報霧楽空炸斬イ："_sj, 1),
       {kNoNameErrorMessage, kCharaErrorMessage},
       0},
      // Saved as UTF-8: nothing is loaded when a character has no Shift_JIS form, wherever it is.
      {"UTF-8, e with diaeresis on the third line",
       Lines("■■■炸斬■霧楽イ空：勇者", 1) + "\r\n" + Lines("■■■■■■■■■■：Zoë", 1),
       {"3行目の「U+00EB」はShift_JISにない文字です"_sj, kCharaErrorMessage},
       kUntouched},
      {"UTF-8, an emoji after a bad line",
       "   \n■■■■■■■■■■：勇😀者",
       {"2行目の「U+1F600」はShift_JISにない文字です"_sj, kCharaErrorMessage},
       kUntouched},
      {"UTF-8, a byte-order mark opening the second line",
       "\xEF\xBB\xBF" + Lines("■■■炸斬■霧楽イ空：勇者", 1) + "\xEF\xBB\xBF" + Lines("■■■■■■■■■■：戦士", 1),
       {"2行目の「U+FEFF」はShift_JISにない文字です"_sj, kCharaErrorMessage},
       kUntouched},
      // Not well-formed UTF-8, so read as Shift_JIS like any other bytes.
      {"UTF-8 with a surrogate",
       Lines("■■■■■■■■■■：\xED\xA0\x80", 1),
       {kSkillErrorMessage, kCharaErrorMessage},
       0},
      {"UTF-8 with an overlong slash",
       Lines("■■■■■■■■■■：\xC0\xAF", 1),
       {kSkillErrorMessage, kCharaErrorMessage},
       0},
      {"UTF-8 beyond U+10FFFF",
       Lines("■■■■■■■■■■：\xF4\x90\x80\x80", 1),
       {kSkillErrorMessage, kCharaErrorMessage},
       0},
      {"UTF-8 cut at a line end",
       Lines("■■■■■■■■■■：\xE5\x8B", 1) + Lines("\x87", 1),
       {kSkillErrorMessage, kCharaErrorMessage},
       0},
      {"binary garbage",
       std::string("\x00\xFF\x80\xA0\x7F\x01\xFE\xFD\x1B\x02\xE0", 11),
       {kSkillErrorMessage, kCharaErrorMessage},
       0},
      {"third line bad",
       good + Lines("■■■■■■■■■■ X"_sj, 1) + Lines(kBrave, 1),
       {kColonErrorMessage, kCharaErrorMessage},
       2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removed first so a stale file from the previous case cannot stand in for a missing one.
    std::filesystem::remove(kRosterFileName);
    if (c.File) WriteFileBytes(kRosterFileName, *c.File);
    // Sentinels let the test tell a load that left the roster alone from one that rewrote it.
    RosterCount = kUntouched;
    RosterAt(0).Name = "untouched";
    std::vector<std::string> shown = Load(false);
    ASSERT_EQ(shown.size(), c.Messages.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_SJIS_EQ(c.Messages[i], shown[i]);
    EXPECT_EQ(RosterCount, c.RosterCount);
    // When the count is untouched, the first record's name must be untouched as well, so no
    // partial load took place.
    if (c.RosterCount == kUntouched) {
      EXPECT_EQ(RosterAt(0).Name, "untouched");
    }
  }
}

// A roster saved as UTF-8 loads exactly as the same roster saved as Shift_JIS: the same records
// or the same boxes. Positions and the name's limit count characters in either encoding.
TEST_F(RosterLoader, Utf8RostersLoadAsTheirShiftJisTwins) {
  // The UTF-8 side is written in the source's own encoding. The Shift_JIS side goes through _sj.
  const std::string bom = "\xEF\xBB\xBF";
  const std::string marks = "■■■■■■■■■■：";
  const std::string sjisMarks(std::string("■■■■■■■■■■："_sj));
  struct TCase {
    const char* Name;
    std::string Utf8;
    std::string Sjis;
  };
  const TCase cases[] = {
      {"byte-order mark only", bom, ""},
      {"byte-order mark and LF line ends", bom + "■■■炸斬■霧楽イ空：勇者\n\n炸斬イ報霧楽空炸斬イ：X",
       std::string("■■■炸斬■霧楽イ空：勇者\r\n\r\n炸斬イ報霧楽空炸斬イ：X"_sj)},
      {"byte-order mark on an empty first line", bom + "\r\n" + marks + "戦士\r\n",
       "\r\n" + sjisMarks + std::string("戦士\r\n"_sj)},
      {"1005 full-width characters", marks + Repeat("名", 1005), sjisMarks + Repeat("名"_sj, 1005)},
      {"1005 half-width katakana", marks + Repeat("ﾃ", 1005), sjisMarks + Repeat("ﾃ"_sj, 1005)},
      {"second bytes 0x5C and mixed widths", marks + "ソ表a ｱ：■", sjisMarks + std::string("ソ表a ｱ：■"_sj)},
      {"end mark on the third line", Lines(marks + "勇者", 2) + "\x1A\xFF",
       Lines(sjisMarks + std::string("勇者"_sj), 2) + "\x1A\xFF"},
      {"100 lines", bom + Lines(marks + "戦士", 100), Lines(sjisMarks + std::string("戦士"_sj), 100)},
      {"101 lines", bom + Lines(marks + "戦士", 101), Lines(sjisMarks + std::string("戦士"_sj), 101)},
      {"short skill area", "■■■：勇者\r\n", std::string("■■■：勇者\r\n"_sj)},
      {"ten characters only", bom + "炸斬イ報霧楽空炸斬イ", std::string("炸斬イ報霧楽空炸斬イ"_sj)},
      {"half-width colon", Lines(marks + "勇者", 1) + "■■■■■■■■■■:勇者",
       Lines(sjisMarks + std::string("勇者"_sj), 1) + std::string("■■■■■■■■■■:勇者"_sj)},
      {"nothing after the colon", "\n" + marks + "\n", "\n" + sjisMarks + "\n"},
  };
  // The roster as loaded, with every box shown, in one comparable text.
  auto loadAndDescribe = [](const std::string& bytes) {
    // Removed and rewritten on each call, since the two sides of a case load one after the other
    // in the same directory.
    std::filesystem::remove(kRosterFileName);
    WriteFileBytes(kRosterFileName, bytes);
    testing::TMessageRecorder recorder;
    // A failed load that leaves the count shows 77, so an untouched count and a reset count
    // describe differently.
    RosterCount = kUntouched;
    bool loaded = LoadRoster();
    std::string outcome = loaded ? "loaded " : "failed ";
    for (const std::string& text : recorder.Texts()) outcome += "[" + text + "] ";
    outcome += std::to_string(RosterCount);
    // Records are described only after a successful load, because a failure may leave stale
    // records behind.
    for (std::int32_t k = 0; loaded && k < RosterCount; ++k) {
      const TChara& chara = RosterAt(k);
      outcome += "\n" + chara.Name + " " + std::to_string(chara.Stamina) + " " + std::to_string(chara.HP);
      for (std::int32_t slot = 0; slot < chara.SkillCount; ++slot) outcome += " " + chara.Skill(slot).Name;
    }
    return outcome;
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Names are stored as Shift_JIS, so the two descriptions match only if a UTF-8 roster's names
    // are converted on load, character counts and cut points included.
    EXPECT_SJIS_EQ(loadAndDescribe(c.Sjis), loadAndDescribe(c.Utf8));
  }
}

// A three-character roster is loaded first, so the failed read has a count it could disturb.
TEST_F(RosterLoader, RosterFileThatCannotBeRead) {
  Load(Lines(kBrave, 3), true);
  std::filesystem::remove(kRosterFileName);
  // A directory in the roster file's place cannot be read as a file, so the load fails with the
  // read-failed box alone.
  std::filesystem::create_directory(kRosterFileName);
  std::vector<std::string> shown = Load(false);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_SJIS_EQ(kRosterReadFailedMessage, shown[0]);
  EXPECT_EQ(RosterCount, 3);  // a failed read leaves the earlier roster's count
}

// A 50-million-byte line of 'x' has no marks or letters. It fails at the skill area with the usual
// two boxes, however long the line.
TEST_F(RosterLoader, FiftyMegabyteLine) {
  const std::string garbage(50'000'000, 'x');
  std::vector<std::string> shown = Load(garbage + "\r\n", false);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_SJIS_EQ(kSkillErrorMessage, shown[0]);
  EXPECT_SJIS_EQ(kCharaErrorMessage, shown[1]);

  // Twenty-five million full-width characters after a good skill area still load: stamina 4, and
  // the name keeps its first 999 characters (1998 bytes).
  const std::string name = Repeat("名"_sj, 25'000'000);
  EXPECT_TRUE(Load(std::string("■■■炸斬■霧楽イ空："_sj) + name + "\r\n", true).empty());
  ASSERT_EQ(RosterCount, 1);
  EXPECT_EQ(RosterAt(0).Stamina, 4);
  EXPECT_SJIS_EQ(name.substr(0, 2 * 999), RosterAt(0).Name);
}

// The check of a text says of each line what a load of a file holding that line alone shows in its
// first box, at the column where the line goes wrong; a good line gives the report's summary.
TEST_F(RosterLoader, TheCheckSaysOfEachLineWhatALoadSays) {
  // Columns count characters from 1 across the whole line. The bad letter ＊ is the fourth. A
  // three-mark line is missing its fourth. The colon belongs in column 11, and a name starts in
  // column 12.
  const struct {
    std::string Line;
    std::int32_t Column;  // 0: a good line
  } cases[] = {
      {std::string(kBrave), 0},
      {std::string("■■■＊斬■霧楽イ空：勇者"_sj), 4},
      {std::string("■■■"_sj), 4},
      {std::string("■■■炸斬■霧楽イ空勇者"_sj), 11},
      {std::string("■■■炸斬■霧楽イ空："_sj), 12},
      {std::string(kTenLetters) + std::string(":half"), 11},
      {std::string("□■■炸斬■霧楽イ空：勇者"_sj), 1},
  };
  for (const auto& c : cases) {
    // The file holding this line alone is expected to load only when the line is good.
    std::vector<std::string> boxes = Load(c.Line + "\r\n", c.Column == 0);
    // The same line checked as text, whose first line's message must equal the load's first box.
    TRosterCheck check = CheckRoster(c.Line + "\r\n");
    ASSERT_EQ(check.Lines.size(), 1u);
    const TLineCheck& line = check.Lines[0];
    EXPECT_EQ(line.Number, 1);
    EXPECT_EQ(line.Column, c.Column) << c.Line;
    if (c.Column == 0) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(line.Message.empty());
      // A good line's summary is the name, then HP current／max, then each skill's name in slot
      // order.
      EXPECT_SJIS_EQ("勇者：HP10／10、炸撃、斬撃、霧壁、楽園、イ剣、空圧"_sj, line.Summary);
    } else {
      ASSERT_EQ(boxes.size(), 2u) << c.Line;
      EXPECT_SJIS_EQ(boxes[0], line.Message);
      EXPECT_TRUE(line.Summary.empty());
    }
  }
}

// Every line is checked, past a fault and past the last slot, with the line reader's rules: a lone
// CR is dropped, a Ctrl-Z at a line's start ends the text, empty lines count. A roster saved as
// UTF-8 names a character Shift_JIS lacks on its own line, as the load's box does.
TEST_F(RosterLoader, TheCheckReadsTheWholeTextAsTheLoaderReadsIt) {
  std::string text = std::string(kBrave) + "\r\n\r\n" + std::string("■■■＊斬■霧楽イ空：勇者"_sj) + "\n" +
                     std::string("■■■炸斬■霧\r楽イ空：勇者"_sj) + "\r\n";
  // A hundred warriors bring the count to 104. The Ctrl-Z at the start of the next line ends the
  // text, so the kBrave after it is not a line.
  TRosterCheck check = CheckRoster(text + Lines(kWarrior, 100) + "\x1A" + std::string(kBrave));
  EXPECT_EQ(check.Encoding, TTextEncoding::ShiftJis);
  EXPECT_EQ(check.LineCount, 104);
  ASSERT_EQ(check.Lines.size(), 104u);
  EXPECT_FALSE(check.Lines[0].Summary.empty());
  EXPECT_TRUE(check.Lines[1].Message.empty() && check.Lines[1].Summary.empty());
  EXPECT_SJIS_EQ("スキル解析エラー"_sj, check.Lines[2].Message);
  EXPECT_FALSE(check.Lines[3].Summary.empty());
  EXPECT_FALSE(check.Lines[103].Summary.empty());
  // The second argument caps the lines checked at 3, while LineCount still counts all 104.
  TRosterCheck counted = CheckRoster(text + Lines(kWarrior, 100), 3);
  EXPECT_EQ(counted.LineCount, 104);
  ASSERT_EQ(counted.Lines.size(), 3u);
  EXPECT_SJIS_EQ("スキル解析エラー"_sj, counted.Lines[2].Message);
  // The same 104 lines as a file are over the 100-line limit, so the load shows only the
  // read-failed box.
  EXPECT_EQ(Load(text + Lines(kWarrior, 100), false),
            std::vector<std::string>{std::string("キャラクター.txt読み込み失敗"_sj)});

  const std::string utf8 = "\xEF\xBB\xBF■■■炸斬■霧楽イ空：勇者\r\n■■■炸斬■霧楽イ空：Zoë\r\n■■■■■■■■■■：¥\r\n";
  std::vector<std::string> boxes = Load(utf8, false);
  TRosterCheck utf8Check = CheckRoster(utf8);
  EXPECT_EQ(utf8Check.Encoding, TTextEncoding::Utf8);
  ASSERT_EQ(utf8Check.Lines.size(), 3u);
  EXPECT_FALSE(utf8Check.Lines[0].Summary.empty());
  ASSERT_FALSE(boxes.empty());
  EXPECT_SJIS_EQ(boxes[0], utf8Check.Lines[1].Message);
  // Ten skill characters, the colon at 11, then Z, o and ë at 12, 13 and 14.
  EXPECT_EQ(utf8Check.Lines[1].Column, 14);
  EXPECT_SJIS_EQ("3行目の「U+00A5」はShift_JISにない文字です"_sj, utf8Check.Lines[2].Message);
  EXPECT_EQ(utf8Check.Lines[2].Column, 12);
}

}  // namespace
}  // namespace pelmora
