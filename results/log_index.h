// Finding every match of a report's roster in its battle log, without reading the turns between.
#pragma once

#include <cstddef>
#include <string_view>

#include "results/results_model.h"

namespace pelmora {

// Finds the matches of the model's roster in the log from start on, in the round robin's order,
// each opened by its match line and "Turn 1" and closed by the result the model's table gives;
// nothing may follow the last. Settles each name's own trailing spaces from the first match line
// that holds it. The log is in the encoding of the model, which the names are converted to.
TResultsReading IndexLog(std::string_view log, std::size_t start, TResultsModel& model);

}  // namespace pelmora
