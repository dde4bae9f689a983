// Runs read back: every roster's two files, written by the run in Shift_JIS or UTF-8, give
// exactly the standings the run's own records hold, and every match where the log holds it.
#include "results/read_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/match.h"
#include "bench/roster_generator.h"
#include "common/cp932_to_utf8.h"
#include "common/sjis_literal.h"
#include "common/utf8_to_cp932.h"
#include "roster/chara.h"
#include "roster/roster_loader.h"
#include "tests/results/run_files.h"
#include "tests/support/sjis_compare.h"

namespace pelmora {
namespace {

using testing::AsUtf8;
using testing::Describe;
using testing::RunFiles;
using testing::WithCrLf;

struct TRosterCase {
  const char* What;
  std::string Roster;  // Shift_JIS
};

std::vector<TRosterCase> RosterCases() {
  return {
      {"the worked example's three characters", testing::ThreeCharacterRosterFile()},
      {"the match of the worked example", WithCrLf("■■■イイ斬空楽イ報：アオイ\n■■■■空炸炸炸斬霧：レン\n"_sj)},
      {"the roll-off example", WithCrLf("■■■■■■■■■霧：ミオ\n■■■■■■■■■報：ソラ\n"_sj)},
      {"names that end in spaces",
       WithCrLf(
           "■■■炸斬■霧楽イ空：ab  \n■■■■空炸炸炸斬霧：abcdef\n■■■■■■斬イ霧空： c \n空空空空空空空空空空：   \n"_sj)},
      {"an empty roster", WithCrLf("\n\n")},
      {"one character", WithCrLf("■■■■■炸炸報楽空：魔法使い\n"_sj)},
      {"the signature's hundred characters", GenerateRosterFile(100)},
  };
}

// The ranking's roster numbers, as the report's ranking lines begin.
std::vector<std::int32_t> RankingNumbers(std::string_view file, std::int32_t count) {
  std::string report(file);
  if (EncodingOf(file) == TTextEncoding::Utf8) {
    EXPECT_FALSE(Utf8ToCp932(file, report));
  }
  std::vector<std::int32_t> numbers;
  std::size_t at = report.find("勝数順：\r\n"_sj);
  for (std::int32_t p = 0; p < count && at != std::string_view::npos; ++p) {
    at = report.find('\n', at) + 1;
    numbers.push_back(std::stoi(std::string(report.substr(at, report.find(' ', at) - at))) - 1);
  }
  return numbers;
}

std::string InFileEncoding(std::string_view sjis, TTextEncoding encoding) {
  return encoding == TTextEncoding::Utf8 ? Cp932ToUtf8(sjis) : std::string(sjis);
}

// The model against the records the run left and the files it wrote.
void ExpectRunStandings(const TResultsModel& model, const testing::TRunFilesPair& files,
                        TTextEncoding encoding) {
  ASSERT_EQ(model.Count(), RosterCount);
  EXPECT_EQ(model.Encoding, RosterCount == 0 ? TTextEncoding::ShiftJis : encoding);
  for (std::int32_t k = 0; k < RosterCount; ++k) {
    const TChara& chara = RosterAt(k);
    const TResultsChara& read = model.Charas[static_cast<std::size_t>(k)];
    std::string area;
    for (std::int32_t mark = 0; mark < chara.Stamina; ++mark) area += kStaminaMark;
    for (std::int32_t slot = 0; slot < chara.SkillCount; ++slot)
      area += FirstSjisChar(chara.Skill(slot).Name);
    EXPECT_SJIS_EQ(chara.Name, read.Name) << "character " << k + 1;
    EXPECT_SJIS_EQ(area, read.SkillArea) << "character " << k + 1;
    EXPECT_EQ(read.Stamina, chara.Stamina);
    EXPECT_EQ(read.Wins, chara.Wins);
    EXPECT_EQ(read.Losses, chara.Losses);
    for (std::int32_t j = 0; j < RosterCount; ++j) {
      const std::string& mark = chara.Result(j);
      TResultMark expected = mark == kWinMark    ? TResultMark::Win
                             : mark == kLossMark ? TResultMark::Loss
                                                 : TResultMark::Own;
      EXPECT_EQ(model.Mark(k, j), expected) << "character " << k + 1 << " against " << j + 1;
    }
  }
  EXPECT_EQ(model.Ranking, RankingNumbers(files.Report, RosterCount));
  // The matches cover the log, one after another, each opened by its own match line and won by
  // the character whose record holds the win.
  ASSERT_EQ(model.Matches.size(), static_cast<std::size_t>(RosterCount * (RosterCount - 1) / 2));
  std::size_t next = 0;
  for (const TResultsMatch& match : model.Matches) {
    ASSERT_EQ(match.Offset, next);
    std::string_view block = std::string_view(files.Log).substr(match.Offset, match.Length);
    const TChara& first = RosterAt(match.First);
    const TChara& second = RosterAt(match.Second);
    std::string line = std::string(kMatchRule) + "\r\n" + std::string(PadLeft2Zero(match.First + 1)) + " " +
                       first.Name + " vs " + std::string(PadLeft2Zero(match.Second + 1)) + " " + second.Name +
                       "\r\n";
    EXPECT_TRUE(block.starts_with(InFileEncoding(line, encoding)))
        << "match " << match.First + 1 << " vs " << match.Second + 1;
    const std::int32_t loser = match.Winner == match.First ? match.Second : match.First;
    EXPECT_EQ(RosterAt(match.Winner).Result(loser), kWinMark);
    next = match.Offset + match.Length;
  }
  EXPECT_EQ(next, files.Log.size());
}

TEST(ReadResults, RunsReadBackIntoTheirOwnStandings) {
  for (const TRosterCase& roster : RosterCases()) {
    for (TTextEncoding encoding : {TTextEncoding::ShiftJis, TTextEncoding::Utf8}) {
      SCOPED_TRACE(std::string(roster.What) +
                   (encoding == TTextEncoding::Utf8 ? " in UTF-8" : " in Shift_JIS"));
      testing::TRunFilesPair files =
          RunFiles(encoding == TTextEncoding::Utf8 ? AsUtf8(roster.Roster) : roster.Roster);
      TResultsModel model;
      TResultsReading reading = ReadResults(files.Report, files.Log, model);
      ASSERT_TRUE(reading) << Describe(reading);
      ExpectRunStandings(model, files, encoding);
    }
  }
}

// An editor that saved the UTF-8 files again may have put a byte-order mark in front of either;
// the matches' places still count from the start of the log's bytes.
TEST(ReadResults, UnderstandsByteOrderMarksOfUtf8Files) {
  testing::TRunFilesPair files = RunFiles(AsUtf8(testing::ThreeCharacterRosterFile()));
  const std::string report = std::string(kUtf8ByteOrderMark) + files.Report;
  const std::string log = std::string(kUtf8ByteOrderMark) + files.Log;
  TResultsModel model;
  TResultsReading reading = ReadResults(report, log, model);
  ASSERT_TRUE(reading) << Describe(reading);
  ASSERT_EQ(model.Matches.size(), 3u);
  EXPECT_EQ(model.Matches[0].Offset, kUtf8ByteOrderMark.size());
  EXPECT_EQ(model.Matches[2].Offset + model.Matches[2].Length, log.size());
}

// The report is the file that begins as one does, in either encoding and in either place.
TEST(ReadResults, FindsTheReportOfAPair) {
  testing::TRunFilesPair sjis = RunFiles(testing::ThreeCharacterRosterFile());
  testing::TRunFilesPair utf8 = RunFiles(AsUtf8(testing::ThreeCharacterRosterFile()));
  struct TPairCase {
    std::string First;
    std::string Second;
    std::optional<int> Report;
  } cases[] = {
      {sjis.Report, sjis.Log, 0},
      {sjis.Log, sjis.Report, 1},
      {utf8.Log, utf8.Report, 1},
      {std::string(kUtf8ByteOrderMark) + utf8.Report, utf8.Log, 0},
      {sjis.Report, utf8.Report, std::nullopt},
      {sjis.Log, utf8.Log, std::nullopt},
      {"", "", std::nullopt},
  };
  for (const TPairCase& pair : cases) {
    EXPECT_EQ(ReportOfPair(pair.First, pair.Second), pair.Report)
        << testing::Readable(pair.First.substr(0, 40)) << " / "
        << testing::Readable(pair.Second.substr(0, 40));
  }
}

}  // namespace
}  // namespace pelmora
