// The results model as the page takes it: its small parts as JSON, the table's marks and the
// match index as arrays of numbers beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "results/results_model.h"

namespace pelmora {

// The model's characters, ranking, marks' kinds and texts, encoding and line end as UTF-8 JSON;
// report is which of the two files given was the report.
std::string ResultsJson(const TResultsModel& model, int report);

// A refusal as UTF-8 JSON: its name, the match it names and the matches the roster plays.
std::string RefusalJson(const TResultsReading& reading);

// The matches, kMatchFields numbers each: offset, length, first side, second side, winner.
inline constexpr std::size_t kMatchFields = 5;
std::vector<std::int32_t> MatchIndex(const TResultsModel& model);

}  // namespace pelmora
