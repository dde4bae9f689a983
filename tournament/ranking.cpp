// The ranking section and its exchange sort.
#include "tournament/ranking.h"

#include <stdexcept>
#include <utility>

#include "common/checked.h"
#include "common/text.h"
#include "roster/roster_loader.h"
#include "tournament/roster_list.h"
#include "tournament/round_robin.h"

namespace pelmora {

// Positions are swapped whenever a later entry has strictly more wins. For example, wins {1,3,3}:
// the order starts {0,1,2}. Comparing slots 0 and 1 swaps to {1,0,2}. Slots 0 and 2 tie, so
// nothing moves. Slots 1 and 2 swap to {1,2,0}.
std::array<std::int32_t, kRosterCapacity> RankOrder(std::span<const std::int32_t> wins) {
  // Checked before any slot is filled, because the result has room for kRosterCapacity entries
  // only.
  if (wins.size() > kRosterCapacity) throw std::out_of_range("more positions than the roster holds");
  const auto count = static_cast<std::int32_t>(wins.size());
  std::array<std::int32_t, kRosterCapacity> order{};
  for (std::int32_t p = 0; p < count; ++p) order.at(static_cast<std::size_t>(p)) = p;
  for (std::int32_t a = 0; a + 1 < count; ++a) {
    for (std::int32_t b = a + 1; b < count; ++b) {
      std::int32_t& first = order.at(static_cast<std::size_t>(a));
      std::int32_t& second = order.at(static_cast<std::size_t>(b));
      if (wins[static_cast<std::size_t>(first)] < wins[static_cast<std::size_t>(second)])
        std::swap(first, second);
    }
  }
  return order;
}

void WriteRanking(TLineWriter& out) {
  out << kRankingHeading;
  out.EndLine();
  std::array<std::int32_t, kRosterCapacity> wins{};
  for (std::int32_t k = 0; k < RosterCount; ++k) wins.at(static_cast<std::size_t>(k)) = RosterAt(k).Wins;
  std::array<std::int32_t, kRosterCapacity> order =
      RankOrder(std::span<const std::int32_t>(wins).first(static_cast<std::size_t>(RosterCount)));
  for (std::int32_t p = 0; p < RosterCount; ++p) {
    std::int32_t k = order.at(static_cast<std::size_t>(p));
    const TChara& chara = RosterAt(k);
    // The number printed is the roster position k + 1, not the rank p + 1, so it matches the
    // roster list and the table.
    out << PadLeft2Zero(CheckedAdd(k, 1)) << kNumberSeparator << chara.Name;
    // NameColumnWidth is set only by WriteRosterList, so that section must be written earlier in
    // the same run.
    out.PadRight(CheckedAdd(NameColumnWidth, kNumberAndSpaceWidth));
    out << kRankingColon;
    // One mark per point of stamina, then the first character of each skill's name, in slot order.
    for (std::int32_t mark = 0; mark < chara.Stamina; ++mark) out << kStaminaMark;
    for (std::int32_t slot = 0; slot < chara.SkillCount; ++slot) out << FirstSjisChar(chara.Skill(slot).Name);
    out << kRankingColon << PadLeft2Space(chara.Wins) << kWinsLabel;
    out.EndLine();
  }
  out.EndLine();
}

}  // namespace pelmora
