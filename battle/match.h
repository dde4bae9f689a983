// One whole match: header, up to ten turns, the decision and its bookkeeping.
#pragma once

#include <cstdint>
#include <string_view>

#include "battle/match_context.h"
#include "common/line_writer.h"
#include "common/sjis_literal.h"
#include "roster/chara.h"

namespace pelmora {

inline constexpr std::int32_t kTurnLimit = 10;

// The layout of a match in the battle log, which the results reader reads back: a rule of 60
// "=" around the match line, rules of 30 around each turn's and the result's heading.
inline constexpr std::string_view kMatchRule = "============================================================";
inline constexpr std::string_view kSectionRule = "==============================";
inline constexpr std::string_view kVersus = " vs ";
inline constexpr std::string_view kTurnLabel = "Turn ";
inline constexpr std::string_view kResultHeading = "結果"_sj;
inline constexpr std::string_view kRollOffHeading = "HPが同値なのでダイスロール"_sj;
inline constexpr std::string_view kVictorySuffix = "の勝利"_sj;

// The result marks a match leaves in both records.
inline constexpr std::string_view kWinMark = "○"_sj;
inline constexpr std::string_view kLossMark = "×"_sj;

// Plays roster positions i (side A) and j (side B) against each other, narrating into log,
// records the result in both records and leaves both at full health.
void PlayMatch(TLineWriter& log, std::int32_t i, std::int32_t j, TChara& a, TChara& b);

// The dice roll-off on equal HP; true when A wins it.
bool TieBreakRoll(TMatchContext& match, const TChara& a, const TChara& b);

}  // namespace pelmora
