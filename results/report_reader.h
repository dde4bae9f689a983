// Reading a result report back: its three sections, each checked against the others and against
// what the report's writer would write for the values it shows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "results/results_model.h"

namespace pelmora {

// What the report says beyond the model, for the names whose own trailing spaces only the battle
// log tells from the padding.
struct TReportFields {
  std::int32_t NameColumnWidth = 0;
  std::vector<std::string_view> RosterFields;   // each name with its padding, by roster position
  std::vector<std::string_view> RankingFields;  // the same in the ranking
};

// Reads a result report's Shift_JIS text into the model's characters (each name still padded to
// the name column), marks and ranking. False when the text is not a whole report whose sections
// agree.
bool ReadReport(std::string_view text, TResultsModel& model, TReportFields& fields);

// Whether the names, once the battle log has settled them, are those both name columns pad.
bool NamesFitReport(const TResultsModel& model, const TReportFields& fields);

}  // namespace pelmora
