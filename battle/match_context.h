// What every step of one match shares: the battle log it narrates into and the flag that stops
// all action once a character is down.
#pragma once

#include <cstdint>
#include <vector>

#include "common/line_writer.h"

namespace pelmora {

// The dice of one round of a roll.
struct TRollRound {
  std::int32_t DieA;
  std::int32_t DieB;
};

struct TMatchContext {
  explicit TMatchContext(TLineWriter& log) : Log(log) {}

  TLineWriter& Log;
  bool MatchOver = false;  // set by a hit that brings a character to 0 HP or below

  // The rounds of an initiative roll or a roll-off, kept until the dice decide and both lines
  // can be written; kept here so that their storage serves every turn of the match.
  std::vector<TRollRound> Rounds;
};

}  // namespace pelmora
