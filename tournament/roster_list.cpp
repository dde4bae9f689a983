// The roster list section.
#include "tournament/roster_list.h"

#include "common/checked.h"
#include "common/sjis_literal.h"
#include "common/text.h"
#include "roster/chara.h"

namespace pelmora {

std::int32_t NameColumnWidth = 0;

void WriteRosterList(TLineWriter& out) {
  out << kRosterListHeading;
  out.EndLine();
  // Reset on every run, so a long name from an earlier run cannot widen this run's columns; with
  // an empty roster it stays 0.
  NameColumnWidth = 0;
  for (std::int32_t k = 0; k < RosterCount; ++k) {
    // The length is counted in bytes, so each double-byte Shift_JIS character counts as 2.
    std::int32_t length = ByteLength(RosterAt(k).Name);
    if (length > NameColumnWidth) NameColumnWidth = length;
  }
  for (std::int32_t k = 0; k < RosterCount; ++k) {
    out << PadLeft2Zero(CheckedAdd(k, 1)) << kNumberSeparator;
    CharaSummary(out, RosterAt(k), NameColumnWidth);
    out.EndLine();
  }
  out.EndLine();
}

}  // namespace pelmora
