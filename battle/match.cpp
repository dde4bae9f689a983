// The match: its layout in the battle log, its decision and the result marks.
#include "battle/match.h"

#include <string>
#include <string_view>

#include "battle/roll_lines.h"
#include "battle/turn.h"
#include "common/checked.h"
#include "common/random.h"
#include "common/sjis_literal.h"
#include "common/text.h"

namespace pelmora {

namespace {

// Writes a three-line frame (rule, title, rule) in the same shape WriteTurnHeader uses for turns.
void WriteHeader(TLineWriter& log, std::string_view title) {
  log << kSectionRule;
  log.EndLine();
  log << title;
  log.EndLine();
  log << kSectionRule;
  log.EndLine();
}

void WriteTurnHeader(TLineWriter& log, std::int32_t turn) {
  log << kSectionRule;
  log.EndLine();
  log << kTurnLabel << turn;
  log.EndLine();
  log << kSectionRule;
  log.EndLine();
}

// Each record's Result slot is indexed by the opponent's roster position, so the winner's row gets
// the win mark in the loser's column and the loser's row gets the loss mark in the winner's
// column.
void RecordResult(TChara& winner, std::int32_t winnerPosition, TChara& loser, std::int32_t loserPosition) {
  winner.Result(loserPosition) = kWinMark;
  CheckedIncrement(winner.Wins);
  loser.Result(winnerPosition) = kLossMark;
  CheckedIncrement(loser.Losses);
}

}  // namespace

// The positions i and j are zero-based; the log shows them plus one, so positions 0 and 4 appear
// as 01 and 05.
void PlayMatch(TLineWriter& log, std::int32_t i, std::int32_t j, TChara& a, TChara& b) {
  log << kMatchRule;
  log.EndLine();
  log.Append(PadLeft2Zero(CheckedAdd(i, 1)), " ", a.Name, kVersus, PadLeft2Zero(CheckedAdd(j, 1)), " ",
             b.Name);
  log.EndLine();
  log << kMatchRule;
  log.EndLine();

  TMatchContext match{log};
  // Plays at most kTurnLimit turns and stops early once a hit has brought a character to 0 HP or
  // below.
  for (std::int32_t turn = 1; turn <= kTurnLimit; ++turn) {
    WriteTurnHeader(log, turn);
    match.MatchOver = false;
    PlayTurn(match, a, b);
    if (match.MatchOver) break;
  }

  WriteHeader(log, kResultHeading);
  // Only the two HP values decide, however the turns ended.
  bool aWins = a.HP == b.HP ? TieBreakRoll(match, a, b) : a.HP > b.HP;
  TChara& winner = aWins ? a : b;
  log << winner.Name << kVictorySuffix;
  log.EndLine();
  if (aWins) {
    RecordResult(a, i, b, j);
  } else {
    RecordResult(b, j, a, i);
  }
  // The reset happens only after the result is recorded, so the next match starts both characters
  // fresh.
  ResetForMatch(a);
  ResetForMatch(b);
  log.EndLine();
}

// Rolls until the two dice differ. Each tie is kept on both lines, separated by "、", and both
// lines go to the log once at the end: for 3/3 then 5/2, both rolls are shown and A wins.
bool TieBreakRoll(TMatchContext& match, const TChara& a, const TChara& b) {
  match.Log << kRollOffHeading;
  match.Log.EndLine();
  StartRollLines(match, a, b);
  while (true) {
    std::int32_t dieA = RollDie();
    std::int32_t dieB = RollDie();
    match.LineA.Append("ダイス"_sj, dieA);
    match.LineB.Append("ダイス"_sj, dieB);
    if (dieA != dieB) {
      WriteRollLines(match);
      match.Log.EndLine();
      return dieA > dieB;
    }
    SeparateRepeatedRoll(match);
  }
}

}  // namespace pelmora
