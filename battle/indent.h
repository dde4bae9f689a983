// The prefixes that show in the battle log how one action caused another: two half-width spaces
// per level below the first, then "・" for an action or "＞" for a result. An indentation starts
// its line.
#pragma once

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

// The first level and any above it have no spaces in front of the mark.
inline TLineWriter& operator<<(TLineWriter& out, TIndent indent) {
  constexpr std::int32_t kSpacesPerLevel = 2;
  if (indent.Depth > 1) out.AppendSpaces(CheckedMul(kSpacesPerLevel, indent.Depth - 1));
  return out << indent.Mark;
}

}  // namespace pelmora
