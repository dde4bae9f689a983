// The result report read back section by section. Every piece is compared with the constant or
// the number the writer puts there; the ranking's order is the writer's own sort of the table's
// wins, and a character's hit points and skills are what the roster loader makes of its marks and
// letters.
#include "results/report_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string>

#include "battle/match.h"
#include "common/text.h"
#include "results/line_pieces.h"
#include "roster/chara.h"
#include "roster/roster_loader.h"
#include "tournament/ranking.h"
#include "tournament/roster_list.h"
#include "tournament/round_robin.h"

namespace pelmora {

namespace {

// Every stamina mark and skill letter is one double-byte character, so the ranking's marks and
// letters fill a fixed number of bytes.
constexpr std::size_t kAreaCharSize = 2;
constexpr bool AreaCharsAreDoubleByte() {
  return kStaminaMark.size() == kAreaCharSize &&
         std::all_of(kSkillTable.begin(), kSkillTable.end(),
                     [](const TSkillTableEntry& entry) { return entry.Letter.size() == kAreaCharSize; });
}
static_assert(AreaCharsAreDoubleByte());
constexpr std::size_t kSkillAreaBytes = static_cast<std::size_t>(SkillAreaWidth) * kAreaCharSize;

// The report's lines: the roster list's heading, n lines and an empty one; the table's heading,
// header row, n rows and an empty line; the ranking's heading, n lines and an empty line.
struct TSections {
  std::int32_t Count = 0;
  std::size_t Table = 0;
  std::size_t Ranking = 0;
};

constexpr std::size_t kFixedLines = 7;

bool FindSections(const std::vector<std::string_view>& lines, TSections& sections) {
  auto firstEmpty = std::find(lines.begin(), lines.end(), std::string_view());
  if (lines.empty() || firstEmpty == lines.end()) return false;
  std::size_t count = static_cast<std::size_t>(firstEmpty - lines.begin()) - 1;
  if (count > kRosterCapacity || lines.size() != 3 * count + kFixedLines) return false;
  sections = {static_cast<std::int32_t>(count), count + 2, 2 * count + 5};
  return true;
}

bool TakeRosterNumber(std::string_view& rest, std::int32_t k) { return TakeFront(rest, PadLeft2Zero(k + 1)); }

// The mark that begins rest, taken off it.
bool TakeMark(std::string_view& rest, TResultMark& mark) {
  if (TakeFront(rest, kWinMark)) {
    mark = TResultMark::Win;
  } else if (TakeFront(rest, kLossMark)) {
    mark = TResultMark::Loss;
  } else if (TakeFront(rest, kOwnMark)) {
    mark = TResultMark::Own;
  } else {
    return false;
  }
  return true;
}

bool ReadHeaderRow(std::string_view rest, std::int32_t n) {
  if (!TakeFront(rest, kTableCorner)) return false;
  for (std::int32_t k = 0; k < n; ++k) {
    if (!TakeFront(rest, kCellSeparator) || !TakeRosterNumber(rest, k)) return false;
  }
  return TakeFront(rest, kCellSeparator) && TakeFront(rest, kWinsLabel) && rest.empty();
}

// A row: the roster number, a mark against every position ("－" against its own alone), the wins.
bool ReadTableRow(std::string_view rest, std::int32_t i, TResultsModel& model) {
  const std::int32_t n = model.Count();
  TResultsChara& chara = model.Charas[static_cast<std::size_t>(i)];
  if (!TakeRosterNumber(rest, i)) return false;
  for (std::int32_t j = 0; j < n; ++j) {
    TResultMark mark;
    if (!TakeFront(rest, kCellSeparator) || !TakeMark(rest, mark) || (mark == TResultMark::Own) != (i == j))
      return false;
    model.Marks[static_cast<std::size_t>(i * n + j)] = mark;
    if (mark == TResultMark::Win) ++chara.Wins;
    if (mark == TResultMark::Loss) ++chara.Losses;
  }
  return TakeFront(rest, kCellSeparator) && TakeFront(rest, PadLeft2Zero(chara.Wins)) && rest.empty();
}

bool ReadTable(const std::vector<std::string_view>& lines, const TSections& sections, TResultsModel& model) {
  const std::int32_t n = sections.Count;
  model.Marks.assign(static_cast<std::size_t>(n * n), TResultMark::Own);
  if (lines[sections.Table] != kResultTableHeading || !ReadHeaderRow(lines[sections.Table + 1], n))
    return false;
  for (std::int32_t i = 0; i < n; ++i) {
    if (!ReadTableRow(lines[sections.Table + 2 + static_cast<std::size_t>(i)], i, model)) return false;
  }
  // Every match leaves a win in one row and a loss in the other.
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = i + 1; j < n; ++j) {
      if ((model.Mark(i, j) == TResultMark::Win) == (model.Mark(j, i) == TResultMark::Win)) return false;
    }
  }
  return true;
}

// The roster number that begins a ranking line, taken off it with its separator.
bool TakeRankedNumber(std::string_view& rest, std::int32_t n, std::int32_t& k) {
  std::size_t digits = rest.find(kNumberSeparator);
  if (digits == std::string_view::npos) return false;
  std::int32_t number = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, number);
  if (error != std::errc() || end != rest.data() + digits || number < 1 || number > n) return false;
  k = number - 1;
  return TakeRosterNumber(rest, k) && TakeFront(rest, kNumberSeparator);
}

// The ranking's marks and letters: every stamina mark first, then skill letters of the table.
bool ReadSkillArea(std::string_view area, TResultsChara& chara) {
  std::int32_t stamina = 0;
  while (TakeFront(area, kStaminaMark)) ++stamina;
  for (; !area.empty(); area.remove_prefix(kAreaCharSize)) {
    std::string_view letter = area.substr(0, kAreaCharSize);
    bool known = std::any_of(kSkillTable.begin(), kSkillTable.end(),
                             [letter](const TSkillTableEntry& entry) { return entry.Letter == letter; });
    if (!known) return false;
  }
  chara.Stamina = stamina;
  return true;
}

// A ranking line from its end: "勝", the wins, "：", the marks and letters, "："; what is left is
// the name with its padding.
bool ReadRankingLine(std::string_view rest, std::int32_t n, TResultsModel& model, TReportFields& fields) {
  std::int32_t k = 0;
  if (!TakeRankedNumber(rest, n, k)) return false;
  TResultsChara& chara = model.Charas[static_cast<std::size_t>(k)];
  if (!TakeBack(rest, kWinsLabel) || !TakeBack(rest, PadLeft2Space(chara.Wins)) ||
      !TakeBack(rest, kRankingColon) || rest.size() < kSkillAreaBytes + kRankingColon.size())
    return false;
  chara.SkillArea = rest.substr(rest.size() - kSkillAreaBytes);
  rest.remove_suffix(kSkillAreaBytes);
  if (!TakeBack(rest, kRankingColon) || !ReadSkillArea(chara.SkillArea, chara)) return false;
  fields.RankingFields[static_cast<std::size_t>(k)] = rest;
  model.Ranking.push_back(k);
  return true;
}

bool ReadRanking(const std::vector<std::string_view>& lines, const TSections& sections, TResultsModel& model,
                 TReportFields& fields) {
  const std::int32_t n = sections.Count;
  if (lines[sections.Ranking] != kRankingHeading) return false;
  fields.RankingFields.assign(static_cast<std::size_t>(n), std::string_view());
  for (std::int32_t p = 0; p < n; ++p) {
    if (!ReadRankingLine(lines[sections.Ranking + 1 + static_cast<std::size_t>(p)], n, model, fields))
      return false;
  }
  std::array<std::int32_t, kRosterCapacity> wins{};
  for (std::int32_t k = 0; k < n; ++k)
    wins.at(static_cast<std::size_t>(k)) = model.Charas[static_cast<std::size_t>(k)].Wins;
  std::array<std::int32_t, kRosterCapacity> order =
      RankOrder(std::span(wins).first(static_cast<std::size_t>(n)));
  return std::equal(model.Ranking.begin(), model.Ranking.end(), order.begin());
}

// What the roster loader makes of a line of these marks and letters: the hit points and the
// skills' full names that the roster list shows. The marks and letters are known good and the
// name is not empty, so the loader shows no box.
void CharaOfSkillArea(std::string_view area, std::string& line, TChara& chara) {
  constexpr std::string_view kAnyName = "-";
  line.assign(area).append(kNameColon).append(kAnyName);
  ParseCharaLine(chara, line);
}

// A roster list line's summary after the padded name, as CharaSummary writes it.
void AppendSummaryTail(std::string& tail, const TChara& chara) {
  tail.assign(kSummaryHpLabel).append(PadLeft2Space(chara.HP)).append(kSummaryHpSlash);
  tail.append(PadLeft2Space(chara.MaxHP));
  for (std::int32_t slot = 0; slot < chara.SkillCount; ++slot)
    tail.append(kSkillSeparator).append(chara.Skill(slot).Name);
}

// Every name field of the roster list is padded to the same width, the name column's.
bool ReadRosterList(const std::vector<std::string_view>& lines, const TSections& sections,
                    TResultsModel& model, TReportFields& fields) {
  if (lines[0] != kRosterListHeading) return false;
  std::string line;
  std::string tail;
  TChara roster;
  fields.RosterFields.assign(static_cast<std::size_t>(sections.Count), std::string_view());
  for (std::int32_t k = 0; k < sections.Count; ++k) {
    std::string_view rest = lines[1 + static_cast<std::size_t>(k)];
    TResultsChara& chara = model.Charas[static_cast<std::size_t>(k)];
    CharaOfSkillArea(chara.SkillArea, line, roster);
    AppendSummaryTail(tail, roster);
    if (!TakeRosterNumber(rest, k) || !TakeFront(rest, kNumberSeparator) || !TakeBack(rest, tail))
      return false;
    if (k == 0) fields.NameColumnWidth = ByteLength(rest);
    if (ByteLength(rest) != fields.NameColumnWidth || rest.empty()) return false;
    fields.RosterFields[static_cast<std::size_t>(k)] = rest;
    chara.Name = rest;
  }
  return true;
}

}  // namespace

bool ReadReport(std::string_view text, TResultsModel& model, TReportFields& fields) {
  std::vector<std::string_view> lines;
  TSections sections;
  if (!SplitLines(text, lines) || !FindSections(lines, sections)) return false;
  model.Charas.assign(static_cast<std::size_t>(sections.Count), TResultsChara{});
  model.Ranking.clear();
  return ReadTable(lines, sections, model) && ReadRanking(lines, sections, model, fields) &&
         ReadRosterList(lines, sections, model, fields);
}

bool NamesFitReport(const TResultsModel& model, const TReportFields& fields) {
  std::size_t longest = 0;
  for (std::int32_t k = 0; k < model.Count(); ++k) {
    std::string_view name = model.Charas[static_cast<std::size_t>(k)].Name;
    std::string_view ranked = fields.RankingFields[static_cast<std::size_t>(k)];
    longest = std::max(longest, name.size());
    // The number, its separator and the name fill the ranking's name column, or stand wider.
    std::size_t numberWidth = std::string_view(PadLeft2Zero(k + 1)).size() + kNumberSeparator.size();
    std::size_t width = std::max(static_cast<std::size_t>(fields.NameColumnWidth + kNumberAndSpaceWidth),
                                 numberWidth + name.size());
    if (!ranked.starts_with(name) || numberWidth + ranked.size() != width ||
        WithoutTrailingSpaces(ranked.substr(name.size())).size() != 0)
      return false;
  }
  return longest == static_cast<std::size_t>(fields.NameColumnWidth);
}

}  // namespace pelmora
