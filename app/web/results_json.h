// What the page takes from the core as JSON: the results model's small parts (the table's marks
// and the match index go beside them as arrays of numbers), and the roster's format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/results_model.h"
#include "roster/roster_loader.h"

namespace pelmora {

// The model's characters, ranking, marks' kinds and texts, encoding and line end as UTF-8 JSON;
// report is which of the two files given was the report.
std::string ResultsJson(const TResultsModel& model, int report);

// A refusal as UTF-8 JSON: its name, the match it names and the matches the roster plays.
std::string RefusalJson(const TResultsReading& reading);

// The matches, kMatchFields numbers each: offset, length, first side, second side, winner.
inline constexpr std::size_t kMatchFields = 5;
std::vector<std::int32_t> MatchIndex(const TResultsModel& model);

// The roster's format as the page explains it, as UTF-8 JSON: the file's name, its most lines,
// the stamina mark, the skill slots of a line, the colon before the name, the longest name and
// the skill letters with their skills' names.
std::string RosterFormatJson();

// The name the page knows one of the program's messages by: "closing", "rosterReadFailed",
// "skillError", "colonError", "noNameError", "charaError", "noSjisChar" or "other".
const char* MessageKind(std::string_view message);

// A roster's check as UTF-8 JSON: its encoding ("utf-8" or "shift_jis"), its number of lines, the
// most a roster may have, and each line that is not empty: its number, and either the program's
// message for it, the message's kind and the column at fault, or its character's summary.
std::string RosterCheckJson(const TRosterCheck& check);

}  // namespace pelmora
