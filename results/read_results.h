// The one reader of a run's two files: a result report and a battle log, as their bytes, in
// either encoding the program writes them, read into what a viewer shows.
#pragma once

#include <optional>
#include <string_view>

#include "common/text.h"
#include "results/results_model.h"

namespace pelmora {

// Reads the two files of one run into the model. Refuses, with the reason, a pair that is not
// one run's: the model is then to be thrown away.
TResultsReading ReadResults(std::string_view report, std::string_view log, TResultsModel& model);

// Whether a file begins as a result report does, in either encoding, with or without a UTF-8
// byte-order mark.
bool BeginsAsReport(std::string_view bytes);

// Which of two files begins as a result report does, in either encoding: 0 or 1, or nothing when
// neither or both do.
std::optional<int> ReportOfPair(std::string_view first, std::string_view second);

// The encoding the program reads text in: UTF-8 when it is well-formed UTF-8 and holds anything
// beyond ASCII, as a roster is read, and Shift_JIS otherwise.
TTextEncoding EncodingOf(std::string_view text);

}  // namespace pelmora
