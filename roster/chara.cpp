// The roster table and the operations that clear, reset and summarise a character.
#include "roster/chara.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "common/checked.h"
#include "common/text.h"

namespace pelmora {

std::array<TChara, kRosterCapacity> Roster;
std::int32_t RosterCount = 0;

TChara& RosterAt(std::int32_t position) { return Roster.at(static_cast<std::size_t>(position)); }

void ClearChara(TChara& chara) {
  chara.Name.clear();
  chara.Stamina = 0;
  chara.HP = 0;
  chara.MaxHP = 0;
  chara.SkillCount = 0;
  chara.Wins = 0;
  chara.Losses = 0;
  for (std::string& result : chara.Results) result.clear();
}

void ResetForMatch(TChara& chara) {
  chara.HP = chara.MaxHP;
  for (std::int32_t slot = 0; slot < chara.SkillCount; ++slot) {
    chara.Skill(slot).UsedThisTurn = false;
    chara.Skill(slot).Spent = false;
  }
}

void ResetForTurn(TChara& chara) {
  for (std::int32_t slot = 0; slot < chara.SkillCount; ++slot) chara.Skill(slot).UsedThisTurn = false;
}

namespace {

// The names of the slots that are not spent, each behind "、", as the last piece of a summary.
// Every turn writes two summaries, so a name of the skill table's length is copied as a whole.
struct TReadySkills {
  const TChara& Chara;
};

std::size_t PieceSize(TReadySkills skills) {
  std::size_t size = 0;
  for (std::int32_t slot = 0; slot < skills.Chara.SkillCount; ++slot) {
    const TSkill& skill = skills.Chara.Skill(slot);
    if (!skill.Spent) size += kSkillSeparator.size() + skill.Name.size();
  }
  return size;
}

char* PutPiece(char* to, TReadySkills skills) {
  for (std::int32_t slot = 0; slot < skills.Chara.SkillCount; ++slot) {
    const TSkill& skill = skills.Chara.Skill(slot);
    if (skill.Spent) continue;
    to = pelmora::PutPiece(to, kSkillSeparator);
    if (skill.Name.size() == kSkillNameLength) {
      std::memcpy(to, skill.Name.data(), kSkillNameLength);
      to += kSkillNameLength;
    } else {
      to = pelmora::PutPiece(to, skill.Name);
    }
  }
  return to;
}

}  // namespace

// The name is padded on its own: the line may hold a roster number in front of it.
void CharaSummary(TLineWriter& out, const TChara& chara, std::int32_t width) {
  std::int32_t padding = std::max(0, CheckedSub(width, ByteLength(chara.Name)));
  out.Append(chara.Name, TSpaces{static_cast<std::size_t>(padding)}, kSummaryHpLabel, PadLeft2Space(chara.HP),
             kSummaryHpSlash, PadLeft2Space(chara.MaxHP), TReadySkills{chara});
}

}  // namespace pelmora
