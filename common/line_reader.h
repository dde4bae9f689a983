// Reads a text file line by line into a bounded table of byte strings.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Fills lines[0..count-1] with the file's lines, without their line ends. A line ends at LF or
// CR LF; any other CR is dropped; a Ctrl-Z at the start of a line ends the file; lines have no
// length limit and bytes are kept as they are. Returns false when the file cannot be opened or
// read, or when it holds more lines than the table has slots. It never throws for a bad file.
bool ReadLinesFile(const std::filesystem::path& fileName, std::span<std::string> lines, int& count);

// What the reading of a text dropped: CRs that no LF followed, and whatever followed a Ctrl-Z at
// the start of a line.
struct TSplitNotes {
  std::size_t LoneCarriageReturns = 0;
  bool EndedAtMark = false;
};

// The lines of a text in memory, as ReadLinesFile reads them from a file, however many there are;
// notes, where given, says what the reading dropped.
std::vector<std::string> SplitLines(std::string_view bytes, TSplitNotes* notes = nullptr);

}  // namespace pelmora
