// Battle logs that are not the report's: each refusal names the match where the log stops
// agreeing, or says that the log goes on after its last match or is written in another encoding.
#include "results/log_index.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/match.h"
#include "common/sjis_literal.h"
#include "results/read_results.h"
#include "tests/results/run_files.h"
#include "tests/support/sjis_compare.h"

namespace pelmora {
namespace {

using testing::AsUtf8;
using testing::Describe;
using testing::RunFiles;

// Where the k-th match (from 0) begins: each match's header holds two lines of its rule.
std::size_t MatchStart(std::string_view log, int k) {
  // Each match opens with two rule lines, so the k-th match starts at the (2k+1)-th occurrence.
  // For k = 1 the first find gives occurrence 1 and two more finds reach occurrence 3. With too
  // few matches the result is npos.
  const std::string opening = std::string(kMatchRule) + "\r\n";
  std::size_t at = log.find(opening);
  for (int rule = 0; rule < 2 * k; ++rule) at = log.find(opening, at + 1);
  return at;
}

// Replaces only the first occurrence of from; a from that is missing fails the current case and
// leaves the text as it was.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << testing::Readable(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LogIndex, RefusesLogsThatAreNotTheReports) {
  // The three-character run's files, the same roster saved as UTF-8, and a two-character run whose
  // log belongs to no report here.
  const testing::TRunFilesPair run = RunFiles(testing::ThreeCharacterRosterFile());
  const testing::TRunFilesPair utf8 = RunFiles(AsUtf8(testing::ThreeCharacterRosterFile()));
  const testing::TRunFilesPair other =
      RunFiles(testing::WithCrLf("■■■イイ斬空楽イ報：アオイ\n■■■■空炸炸炸斬霧：レン\n"_sj));
  const std::string& log = run.Log;
  // 01 beat 02, 03 beat 01 and 02 beat 03.
  struct TLogCase {
    const char* What;
    std::string Report;
    std::string Log;
    // Cut means the log stops early, Other means it is another run's or disorders its matches,
    // Winner means the winner contradicts the table, Extra means bytes follow the last match, and
    // Encodings means the two files differ in encoding.
    TResultsRefusal Refusal;
    // The 1-based match where the log stops agreeing; 0 where the refusal concerns the log as a
    // whole (Extra, Encodings).
    std::int32_t Match;
  } cases[] = {
      {"an empty log", run.Report, "", TResultsRefusal::Cut, 1},
      {"a log cut inside its second match", run.Report, log.substr(0, MatchStart(log, 1) + 300),
       TResultsRefusal::Cut, 2},
      {"a log cut after its second match", run.Report, log.substr(0, MatchStart(log, 2)),
       TResultsRefusal::Cut, 3},
      {"a log cut inside the last match's result", run.Report, log.substr(0, log.size() - 4),
       TResultsRefusal::Cut, 3},
      {"a log cut inside its first match line", run.Report, log.substr(0, 70), TResultsRefusal::Cut, 1},
      {"another run's log", run.Report, other.Log, TResultsRefusal::Other, 1},
      {"a match line of other characters", run.Report, Replaced(log, "02 剣士 vs 03"_sj, "02 剣山 vs 03"_sj),
       TResultsRefusal::Other, 3},
      {"matches out of order", run.Report,
       log.substr(0, MatchStart(log, 1)) + log.substr(MatchStart(log, 2)) +
           log.substr(MatchStart(log, 1), MatchStart(log, 2) - MatchStart(log, 1)),
       TResultsRefusal::Other, 2},
      {"a match that does not open with its first turn", run.Report,
       Replaced(log, "Turn 1\r\n", "Turn 2\r\n"), TResultsRefusal::Other, 1},
      {"a match won by the loser the table gives", run.Report,
       Replaced(log, "格闘家の勝利"_sj, "剣士の勝利"_sj), TResultsRefusal::Winner, 1},
      {"a winner no side is", run.Report, Replaced(log, "格闘家の勝利"_sj, "誰かの勝利"_sj),
       TResultsRefusal::Other, 1},
      {"a doubled log", run.Report, log + log, TResultsRefusal::Extra, 0},
      {"a line after the last match", run.Report, log + "\r\n", TResultsRefusal::Extra, 0},
      {"a turn after the last match's result", run.Report,
       log + "==============================\r\nTurn 2\r\n", TResultsRefusal::Extra, 0},
      {"a UTF-8 log beside a Shift_JIS report", run.Report, utf8.Log, TResultsRefusal::Encodings, 0},
      {"a Shift_JIS log beside a UTF-8 report", utf8.Report, log, TResultsRefusal::Encodings, 0},
  };
  for (const TLogCase& bad : cases) {
    TResultsModel model;
    // A fresh model for each case; only the refusal and its match number are checked.
    TResultsReading reading = ReadResults(bad.Report, bad.Log, model);
    EXPECT_EQ(reading.Refusal, bad.Refusal) << bad.What << ": " << Describe(reading);
    EXPECT_EQ(reading.Match, bad.Match) << bad.What << ": " << Describe(reading);
  }
}

// A roster of one character plays no match: its log is empty, and anything in it is too much.
TEST(LogIndex, OneCharacterHasAnEmptyLog) {
  // One character makes 1 × 0 / 2 = 0 matches, so the run writes an empty log.
  const testing::TRunFilesPair run = RunFiles(testing::WithCrLf("■■■■■炸炸報楽空：魔法使い\n"_sj));
  ASSERT_EQ(run.Log, "");
  TResultsModel model;
  // ReadResults' result tests true when nothing was refused.
  EXPECT_TRUE(ReadResults(run.Report, run.Log, model));
  // Even a lone line end after zero matches counts as text past the last match.
  EXPECT_EQ(ReadResults(run.Report, "\r\n", model).Refusal, TResultsRefusal::Extra);
}

}  // namespace
}  // namespace pelmora
