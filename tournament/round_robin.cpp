// The round robin and the win/loss table section.
#include "tournament/round_robin.h"

#include "battle/match.h"
#include "common/checked.h"
#include "common/sjis_literal.h"
#include "common/text.h"
#include "roster/chara.h"

namespace pelmora {

// The diagonal is marked before i's matches. Because j starts at i + 1, each pair is played
// exactly once, and a roster of fewer than two characters plays nothing.
void PlayRoundRobin(TLineWriter& log) {
  for (std::int32_t i = 0; i < RosterCount; ++i) {
    RosterAt(i).Result(i) = kOwnMark;
    for (std::int32_t j = i + 1; j < RosterCount; ++j) PlayMatch(log, i, j, RosterAt(i), RosterAt(j));
  }
}

void WriteResultTable(TLineWriter& out) {
  out << kResultTableHeading;
  out.EndLine();
  out << kTableCorner;
  // Column numbers run from 01 to RosterCount, matching the row numbers written below them.
  for (std::int32_t k = 0; k < RosterCount; ++k) out << kCellSeparator << PadLeft2Zero(CheckedAdd(k, 1));
  out << kCellSeparator << kWinsLabel;
  out.EndLine();
  for (std::int32_t i = 0; i < RosterCount; ++i) {
    const TChara& chara = RosterAt(i);
    out << PadLeft2Zero(CheckedAdd(i, 1));
    for (std::int32_t j = 0; j < RosterCount; ++j) out << kCellSeparator << chara.Result(j);
    // Wins are zero-padded here, for example "00", while the ranking pads them with spaces.
    out << kCellSeparator << PadLeft2Zero(chara.Wins);
    out.EndLine();
  }
  out.EndLine();
}

}  // namespace pelmora
