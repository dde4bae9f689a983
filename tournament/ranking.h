// The last section of the result report: the characters by wins.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/line_writer.h"
#include "common/sjis_literal.h"
#include "roster/chara.h"

namespace pelmora {

inline constexpr std::string_view kRankingHeading = "勝数順："_sj;

// What stands before and after a character's stamina marks and skill letters.
inline constexpr std::string_view kRankingColon = "："_sj;

// "01 " in front of the name, which with the name fills the name column.
inline constexpr std::int32_t kNumberAndSpaceWidth = 3;

// The roster positions 0 to wins.size() - 1 in the ranking's order, given each position's wins;
// the first wins.size() entries are used. The exchange sort puts the most wins first. It is not
// stable: among equal wins the order is whatever the exchanges leave, and the report shows
// exactly that order. More positions than the roster holds throw.
std::array<std::int32_t, kRosterCapacity> RankOrder(std::span<const std::int32_t> wins);

// Writes "勝数順：" and one line per character in descending order of wins.
void WriteRanking(TLineWriter& out);

}  // namespace pelmora
