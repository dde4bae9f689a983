// What a viewer needs of one run, read back from its result report and battle log: the characters
// in roster order, the ranking, the table's marks and where each match stands in the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace pelmora {

// A cell of the win/loss table: a character against itself, or its win or loss against another.
enum class TResultMark : std::uint8_t { Own = 0, Win = 1, Loss = 2 };

// One character as both files show it. The texts are Shift_JIS, whatever the files' encoding,
// and point into the model's report text.
struct TResultsChara {
  std::string_view Name;       // as the roster holds it, its own trailing spaces too
  std::string_view SkillArea;  // the ranking's stamina marks, then the skill letters in slot order
  std::int32_t Stamina = 0;    // the number of stamina marks in front of the letters
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
};

// One match's block of the battle log, its sides as roster positions.
struct TResultsMatch {
  std::size_t Offset = 0;  // from the start of the log's bytes as given, byte-order mark included
  std::size_t Length = 0;  // up to the next match, its last empty line included
  std::int32_t First = 0;
  std::int32_t Second = 0;
  std::int32_t Winner = 0;
};

struct TResultsModel {
  TTextEncoding Encoding = TTextEncoding::ShiftJis;
  std::vector<TResultsChara> Charas;
  std::vector<std::int32_t> Ranking;   // roster positions, in the report's order
  std::vector<TResultMark> Marks;      // row by row: a character's mark against each opponent
  std::vector<TResultsMatch> Matches;  // in the round robin's order
  // The report's Shift_JIS text, which the characters' texts point into; held apart so that
  // moving the model leaves them valid.
  std::unique_ptr<std::string> ReportText;

  std::int32_t Count() const { return static_cast<std::int32_t>(Charas.size()); }
  TResultMark Mark(std::int32_t chara, std::int32_t opponent) const {
    return Marks.at(static_cast<std::size_t>(chara) * Charas.size() + static_cast<std::size_t>(opponent));
  }
};

// Why two files are not one run's pair. Each refusal about the battle log names the match it
// stopped at.
enum class TResultsRefusal {
  None,       // the files are one run's
  Report,     // the first is no whole result report
  Encodings,  // the battle log is written in another encoding than the report
  Cut,        // the battle log ends before its match is whole
  Other,      // the battle log's match is not the report's
  Winner,     // the match was won by the character the table says lost it
  Extra,      // the battle log goes on after its last match
};

struct TResultsReading {
  TResultsRefusal Refusal = TResultsRefusal::None;
  std::int32_t Match = 0;  // 1-based, for Cut, Other and Winner
  std::int32_t Total = 0;  // the matches the report's roster plays

  explicit operator bool() const { return Refusal == TResultsRefusal::None; }
};

// The refusal's name for a viewer: "report", "encodings", "cut", "other", "winner" or "extra".
std::string_view RefusalName(TResultsRefusal refusal);

}  // namespace pelmora
