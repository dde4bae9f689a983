// The round robin and the win/loss table.
#pragma once

#include <string_view>

#include "common/line_writer.h"
#include "common/sjis_literal.h"

namespace pelmora {

// The table's layout: the corner above the row numbers, the space in front of every cell after
// the first, a character's mark against itself and the heading above the wins.
inline constexpr std::string_view kResultTableHeading = "勝敗表："_sj;
inline constexpr std::string_view kTableCorner = "  ";
inline constexpr std::string_view kCellSeparator = " ";
inline constexpr std::string_view kOwnMark = "－"_sj;
inline constexpr std::string_view kWinsLabel = "勝"_sj;

// Plays every pair of roster positions i < j once, in increasing order of i, then j, with i
// as side A, narrating into the battle log.
void PlayRoundRobin(TLineWriter& log);

// Writes the "勝敗表：" section: every character's marks against every other, and its wins.
void WriteResultTable(TLineWriter& out);

}  // namespace pelmora
