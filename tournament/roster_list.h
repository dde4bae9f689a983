// The first section of the result report: every character's summary, aligned on the longest name.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/line_writer.h"
#include "common/sjis_literal.h"

namespace pelmora {

inline constexpr std::string_view kRosterListHeading = "キャラクターリスト："_sj;

// What stands between a character's roster number and the rest of its line, here and in the
// ranking.
inline constexpr std::string_view kNumberSeparator = " ";

// The longest name's byte length in this run's roster; the ranking reuses it.
extern std::int32_t NameColumnWidth;

// Writes "キャラクターリスト：" and one summary line per character; sets NameColumnWidth.
void WriteRosterList(TLineWriter& out);

}  // namespace pelmora
