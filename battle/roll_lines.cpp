// The side-by-side lines of a dice roll.
#include "battle/roll_lines.h"

#include "common/sjis_literal.h"

namespace pelmora {

// The two names are equalized before the colon, so the colons, and the dice after them, start at
// the same place on both lines.
void StartRollLines(TMatchContext& match, const TChara& a, const TChara& b) {
  match.LineA.Clear();
  match.LineB.Clear();
  match.LineA << a.Name;
  match.LineB << b.Name;
  EqualizeLengths(match.LineA, match.LineB);
  match.LineA << "："_sj;
  match.LineB << "："_sj;
}

// Called after each tie, so the next roll on both lines again starts level.
void SeparateRepeatedRoll(TMatchContext& match) {
  match.LineA << "、"_sj;
  match.LineB << "、"_sj;
  EqualizeLengths(match.LineA, match.LineB);
}

// Nothing of the roll reaches the log until this call; until then the lines live only in the
// match's buffers.
void WriteRollLines(TMatchContext& match) {
  match.Log << match.LineA.Text();
  match.Log.EndLine();
  match.Log << match.LineB.Text();
  match.Log.EndLine();
}

}  // namespace pelmora
