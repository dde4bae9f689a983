// Runs for the reader's tests.
#include "tests/results/run_files.h"

#include <gtest/gtest.h>

#include "common/cp932_to_utf8.h"
#include "roster/roster_loader.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sjis_compare.h"
#include "tests/support/three_characters.h"
#include "tests/support/work_dir.h"
#include "tournament/output_files.h"
#include "tournament/run.h"

namespace pelmora::testing {

// Each call gets its own working directory and message recorder, so nothing from an earlier run's
// files or boxes leaks in. The expectation means the run showed exactly one box, the closing
// message. Both files are read back before the directory goes away at the end of the call.
TRunFilesPair RunFiles(std::string_view rosterBytes) {
  TScopedWorkDir dir;
  TMessageRecorder messages;
  WriteFileBytes(kRosterFileName, rosterBytes);
  RunFromRosterFile();
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(kClosingMessage)});
  return {ReadFileBytes(kResultFileName), ReadFileBytes(kBattleLogFileName)};
}

std::string AsUtf8(std::string_view sjisRoster) { return Cp932ToUtf8(sjisRoster); }

std::string ThreeCharacterRosterFile() { return WithCrLf(kThreeCharacterRoster); }

// Pieces the refusal's name together with its match and total counters, in that order.
std::string Describe(const TResultsReading& reading) {
  return std::string(RefusalName(reading.Refusal)) + " at " + std::to_string(reading.Match) + " of " +
         std::to_string(reading.Total);
}

}  // namespace pelmora::testing
