// Reports that are not whole, or whose sections disagree, are refused as no report, whatever the
// battle log beside them.
#include "results/report_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sjis_literal.h"
#include "results/read_results.h"
#include "tests/results/run_files.h"
#include "tests/support/sjis_compare.h"

namespace pelmora {
namespace {

using testing::AsUtf8;
using testing::Describe;
using testing::RunFiles;

// The text with its first from replaced by to; the case fails when from is not there.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << testing::Readable(from);
  // A missing from leaves the report unchanged, so the case would then also fail its Report
  // expectation.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Every altered report is read beside the run's genuine log, so the refusal must come from the
// report itself. A row such as "01 － ○ × 01" holds its marks against each roster number and ends
// in its win count, which the other rows and the ranking must answer.
TEST(ReportReader, RefusesReportsThatAreNotWholeOrDisagree) {
  const testing::TRunFilesPair run = RunFiles(testing::ThreeCharacterRosterFile());
  const std::string& report = run.Report;
  // Report is the whole altered file, in the run's Shift_JIS.
  struct TReportCase {
    const char* What;
    std::string Report;
  } cases[] = {
      {"an empty file", ""},
      {"cut short by its last line", report.substr(0, report.size() - 2)},
      {"cut inside the table", report.substr(0, report.find("02 × －"_sj))},
      {"doubled", report + report},
      {"without its last line end", report.substr(0, report.size() - 1)},
      {"with LF line ends", Replaced(report, "\r\n", "\n")},
      {"with another heading", Replaced(report, "勝敗表："_sj, "勝敗：："_sj)},
      {"a mark that the other row does not answer", Replaced(report, "01 － ○ × 01"_sj, "01 － × × 00"_sj)},
      {"wins that are not the row's", Replaced(report, "01 － ○ × 01"_sj, "01 － ○ × 02"_sj)},
      {"a mark against itself that is a win", Replaced(report, "01 － ○"_sj, "01 ○ ○"_sj)},
      {"a ranking out of the sort's order",
       Replaced(report, "01 格闘家  ：■■■■炸斬報霧楽空： 1勝\r\n02 剣士    ：■■■■■■斬イ霧空： 1勝"_sj,
                "02 剣士    ：■■■■■■斬イ霧空： 1勝\r\n01 格闘家  ：■■■■炸斬報霧楽空： 1勝"_sj)},
      {"a ranking that lists one character twice",
       Replaced(report, "02 剣士    ：■■■■■■斬イ霧空"_sj, "01 剣士    ：■■■■■■斬イ霧空"_sj)},
      {"a ranking's wins that are not the table's",
       Replaced(report, "斬イ霧空： 1勝"_sj, "斬イ霧空： 2勝"_sj)},
      {"hit points that are not the marks'", Replaced(report, "HP10／10"_sj, "HP11／11"_sj)},
      {"skills that are not the letters'",
       Replaced(report, "HP21／21、斬撃、イ剣"_sj, "HP21／21、イ剣、斬撃"_sj)},
      {"a letter that is no skill's", Replaced(report, "■■■■■■斬イ霧空"_sj, "■■■■■■斬X霧空"_sj)},
      {"a stamina mark after a letter", Replaced(report, "■■■■■■斬イ霧空"_sj, "■■■■■斬■イ霧空"_sj)},
      {"a name padded to another width", Replaced(report, "02 剣士    ：HP"_sj, "02 剣士     ：HP"_sj)},
      {"a name in the ranking that is not the roster list's",
       Replaced(report, "02 剣士    ：■"_sj, "02 剣山    ：■"_sj)},
      {"a roster number out of order", Replaced(report, "02 剣士    ：HP"_sj, "03 剣士    ：HP"_sj)},
      {"the battle log in its place", run.Log},
  };
  // A fresh model per case; only the refusal kind is checked, not where it was found.
  for (const TReportCase& bad : cases) {
    TResultsModel model;
    // The log stays the run's own, so a report-level refusal cannot come from the log.
    TResultsReading reading = ReadResults(bad.Report, run.Log, model);
    EXPECT_EQ(reading.Refusal, TResultsRefusal::Report) << bad.What << ": " << Describe(reading);
  }
}

// A report's UTF-8 is read as its Shift_JIS twin: a character that Shift_JIS lacks is no report's.
TEST(ReportReader, RefusesUtf8ThatShiftJisCannotHold) {
  // The UTF-8 run's files, whose report holds its names as UTF-8 bytes.
  const testing::TRunFilesPair run = RunFiles(AsUtf8(testing::ThreeCharacterRosterFile()));
  TResultsModel model;
  // Both literals lack _sj, so they are UTF-8 and match the UTF-8 report's bytes. "ë" has no
  // Shift_JIS form, so converting the report fails.
  TResultsReading reading = ReadResults(Replaced(run.Report, "剣士", "剣士ë"), run.Log, model);
  // The unconvertible name is refused as no report, not as a log mismatch.
  EXPECT_EQ(reading.Refusal, TResultsRefusal::Report) << Describe(reading);
}

}  // namespace
}  // namespace pelmora
