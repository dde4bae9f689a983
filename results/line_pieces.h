// Taking a text apart piece by piece from either end, and cutting it into CR LF lines, without
// copying: every piece is a view of the text it was cut from.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/line_writer.h"

namespace pelmora {

// Takes piece off the front of rest when rest begins with it.
inline bool TakeFront(std::string_view& rest, std::string_view piece) {
  if (!rest.starts_with(piece)) return false;
  rest.remove_prefix(piece.size());
  return true;
}

// Takes piece off the back of rest when rest ends with it.
inline bool TakeBack(std::string_view& rest, std::string_view piece) {
  if (!rest.ends_with(piece)) return false;
  rest.remove_suffix(piece.size());
  return true;
}

// The lines of a text whose every line ends in CR LF, without their line ends. False when the
// text does not end so or holds a CR or LF elsewhere.
inline bool SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  while (!text.empty()) {
    std::size_t end = text.find_first_of(kLineEnd);
    if (end == std::string_view::npos || text.substr(end, kLineEnd.size()) != kLineEnd) return false;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + kLineEnd.size());
  }
  return true;
}

// The text without the half-width spaces at its end. A space is never the second byte of a
// Shift_JIS character, so this cuts no character.
inline std::string_view WithoutTrailingSpaces(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

}  // namespace pelmora
