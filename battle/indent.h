// The prefixes that show in the battle log how one action caused another: two half-width spaces
// per level below the first, then "・" for an action or "＞" for a result. An indentation starts
// its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/checked.h"
#include "common/line_writer.h"
#include "common/sjis_literal.h"

namespace pelmora {

struct TIndent {
  std::int32_t Depth;
  std::string_view Mark;
};

inline TIndent ArrowIndent(std::int32_t depth) { return {depth, "＞"_sj}; }
inline TIndent DotIndent(std::int32_t depth) { return {depth, "・"_sj}; }

// The spaces in front of the mark; the first level and any above it have none.
inline TSpaces IndentSpaces(TIndent indent) {
  constexpr std::int32_t kSpacesPerLevel = 2;
  std::int32_t spaces = indent.Depth > 1 ? CheckedMul(kSpacesPerLevel, indent.Depth - 1) : 0;
  return {static_cast<std::size_t>(spaces)};
}

// An indentation is a piece of its line, for TLineWriter::Append.
inline std::size_t PieceSize(TIndent indent) { return IndentSpaces(indent).Count + indent.Mark.size(); }
[[gnu::always_inline]] inline char* PutPiece(char* to, TIndent indent) { return PutPiece(PutPiece(to, IndentSpaces(indent)), indent.Mark); }

inline TLineWriter& operator<<(TLineWriter& out, TIndent indent) { return out.Append(indent); }

}  // namespace pelmora
