// The two files of a run made for a test, and the run's own records beside them.
#pragma once

#include <string>
#include <string_view>

#include "results/results_model.h"

namespace pelmora::testing {

struct TRunFilesPair {
  std::string Report;
  std::string Log;
};

// Runs the roster file's bytes through the run button's command in a temporary directory and
// returns both files; the roster's records stay as the run left them.
TRunFilesPair RunFiles(std::string_view rosterBytes);

// The same roster saved as UTF-8, as an editor on Linux saves it.
std::string AsUtf8(std::string_view sjisRoster);

// The worked example's three characters, as a roster file.
std::string ThreeCharacterRosterFile();

// What a refusal says, for a test's message: "cut at 2 of 3".
std::string Describe(const TResultsReading& reading);

}  // namespace pelmora::testing
