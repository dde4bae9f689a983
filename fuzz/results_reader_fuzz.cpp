// Fuzz harness of the results reader: any two byte strings as a result report and a battle log.
// The input's first two bytes give the report's length (little-endian, cut to what follows); the
// rest after the report is the log. The reader must refuse with a reason of its closed set, or
// give a model that holds together: a table whose marks answer each other and count the wins, a
// ranking in order of those wins, and the round robin's matches covering the log one after another.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "results/read_results.h"
#include "roster/chara.h"
#include "roster/roster_loader.h"

namespace pelmora::fuzz {

namespace {

// The report's length is read from this many leading bytes; an input shorter than that has no
// length prefix and gives an empty report, with all of it as the log.
constexpr std::size_t kLengthBytes = 2;

// A refusal that names a single match must name one from 1 to Total, and a refusal of the whole
// pair must name match 0. A failed reading whose refusal is None falls through the switch to Fail.
void CheckRefusal(const TResultsReading& reading) {
  switch (reading.Refusal) {
    case TResultsRefusal::Cut:
    case TResultsRefusal::Other:
    case TResultsRefusal::Winner:
      Require(reading.Match >= 1 && reading.Match <= reading.Total,
              "a refusal names a match the roster does not play");
      return;
    case TResultsRefusal::Report:
    case TResultsRefusal::Encodings:
    case TResultsRefusal::Extra:
      Require(reading.Match == 0, "a refusal of the whole pair names a match");
      return;
    case TResultsRefusal::None:
      break;
  }
  Fail("a refusal outside the closed set");
}

// Rows and columns are indexed by character, so the table holds n * n marks; 4 characters need 16.
void CheckCharas(const TResultsModel& model) {
  const std::int32_t n = model.Count();
  Require(n <= static_cast<std::int32_t>(kRosterCapacity), "more characters than a roster holds");
  Require(model.Marks.size() == static_cast<std::size_t>(n * n), "the table is not square");
  for (std::int32_t i = 0; i < n; ++i) {
    const TResultsChara& chara = model.Charas[static_cast<std::size_t>(i)];
    Require(!chara.Name.empty(), "a character without a name");
    Require(chara.Stamina >= 0 && chara.Stamina <= SkillAreaWidth, "stamina beyond the skill area");
    // In a round robin each character meets the n - 1 others once, and every meeting is either a
    // win or a loss.
    Require(chara.Wins + chara.Losses == n - 1, "a character did not meet every other once");
    std::int32_t wins = 0;
    for (std::int32_t j = 0; j < n; ++j) {
      TResultMark mark = model.Mark(i, j);
      Require((mark == TResultMark::Own) == (i == j),
              "a mark against itself that is not its own, or the reverse");
      // Of the marks (i, j) and (j, i), exactly one may be a Win; two Wins or none fail.
      if (i != j)
        Require((mark == TResultMark::Win) != (model.Mark(j, i) == TResultMark::Win),
                "marks that do not answer");
      wins += mark == TResultMark::Win ? 1 : 0;
    }
    Require(wins == chara.Wins, "wins that are not the row's");
  }
}

// The ranking must be a permutation of the character indexes in which wins never increase from one
// line to the next.
void CheckRanking(const TResultsModel& model) {
  std::vector<bool> ranked(model.Charas.size(), false);
  Require(model.Ranking.size() == model.Charas.size(), "a ranking that is not one line per character");
  for (std::size_t p = 0; p < model.Ranking.size(); ++p) {
    std::int32_t k = model.Ranking[p];
    // The bound is checked before ranked is indexed, so an index out of range fails here instead
    // of reading past the vector.
    Require(k >= 0 && k < model.Count() && !ranked[static_cast<std::size_t>(k)],
            "a ranking that repeats a character");
    ranked[static_cast<std::size_t>(k)] = true;
    if (p > 0) {
      const TResultsChara& before = model.Charas[static_cast<std::size_t>(model.Ranking[p - 1])];
      Require(before.Wins >= model.Charas[static_cast<std::size_t>(k)].Wins,
              "a ranking out of order of wins");
    }
  }
}

void CheckMatches(const TResultsModel& model, std::string_view log) {
  const std::int32_t n = model.Count();
  // For 4 characters this is 4 * 3 / 2 = 6 matches.
  Require(model.Matches.size() == static_cast<std::size_t>(n * (n - 1) / 2), "not every pair's match");
  // With no matches, next starts at the log's end, so the check at the end still needs the log to
  // be consumed. At most three bytes may come before the first match.
  std::size_t next = model.Matches.empty() ? log.size() : model.Matches.front().Offset;
  Require(next <= 3, "the first match does not open the log");
  std::size_t k = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    // k counts the pairs in the order (0,1), (0,2), ..., (1,2), ..., which is the order Matches
    // must follow.
    for (std::int32_t j = i + 1; j < n; ++j, ++k) {
      const TResultsMatch& match = model.Matches[k];
      Require(match.First == i && match.Second == j, "matches out of the round robin's order");
      Require(match.Offset == next && match.Length > 0, "matches that do not follow each other");
      // If Winner is neither i nor j, loser is i, and the Require that follows fails before the
      // mark matters.
      const std::int32_t loser = match.Winner == i ? j : i;
      Require((match.Winner == i || match.Winner == j) && model.Mark(match.Winner, loser) == TResultMark::Win,
              "a match won by the character the table says lost it");
      next = match.Offset + match.Length;
    }
  }
  Require(next == log.size(), "the matches do not end with the log");
}

}  // namespace

}  // namespace pelmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelmora;
  using namespace pelmora::fuzz;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t reportLength = 0;
  if (input.size() >= kLengthBytes) {
    // The length is little-endian: the bytes 0x05 0x01 give 0x105, that is 261.
    reportLength = static_cast<std::uint8_t>(input[0]) |
                   static_cast<std::size_t>(static_cast<std::uint8_t>(input[1])) << 8;
    input.remove_prefix(kLengthBytes);
  }
  // A length larger than what follows is cut, so the report takes the rest and the log is empty.
  reportLength = std::min(reportLength, input.size());
  std::string_view report = input.substr(0, reportLength);
  std::string_view log = input.substr(reportLength);
  TResultsModel model;
  TResultsReading reading = ReadResults(report, log, model);
  if (!reading) {
    CheckRefusal(reading);
    return 0;
  }
  CheckCharas(model);
  CheckRanking(model);
  CheckMatches(model, log);
  return 0;
}
