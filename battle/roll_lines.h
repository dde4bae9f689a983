// The two lines of a dice roll, side A's above side B's: the initiative roll of a turn and the
// roll-off of a match both show every roll until the dice decide.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "battle/match_context.h"
#include "common/line_writer.h"
#include "common/sjis_literal.h"
#include "roster/chara.h"

namespace pelmora {

// Writes line A, then line B: the name, the shorter padded to the longer, "：", then the text of
// every round, "、" between them. After rounds of different lengths the shorter line is padded
// after its "、", so the next round starts in the same column on both lines. A round's text is
// a piece made from the character and its die.
// Outside the template: clang 14 leaves a _sj literal in a template's body undefined at link time.
inline constexpr std::string_view kRollNameEnd = "："_sj;
inline constexpr std::string_view kRollSeparator = "、"_sj;

template <class TMakeText>
void WriteRollLines(TLineWriter& log, const TChara& a, const TChara& b, std::span<const TRollRound> rounds,
                    TMakeText makeText) {
  std::size_t nameWidth = std::max(a.Name.size(), b.Name.size());
  for (bool sideA : {true, false}) {
    const TChara& self = sideA ? a : b;
    const TChara& other = sideA ? b : a;
    log.Append(self.Name, TSpaces{nameWidth - self.Name.size()}, kRollNameEnd);
    for (std::size_t round = 0; round < rounds.size(); ++round) {
      auto own = makeText(self, sideA ? rounds[round].DieA : rounds[round].DieB);
      log.Append(own);
      if (round + 1 == rounds.size()) break;
      std::size_t theirs = PieceSize(makeText(other, sideA ? rounds[round].DieB : rounds[round].DieA));
      log.Append(kRollSeparator, TSpaces{theirs > PieceSize(own) ? theirs - PieceSize(own) : 0});
    }
    log.EndLine();
  }
}

}  // namespace pelmora
