// The line reader: where lines end, what stays in them, and when a read fails.
#include "common/line_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/work_dir.h"

namespace pelmora {
namespace {

using namespace std::string_literals;

// The reader fills at most this many slots. Any line past the hundredth, even an empty or
// unterminated one, makes the read fail, as TableOfOneHundredSlots shows.
constexpr std::size_t kTableSlots = 100;   // what the roster loader passes
// The block cases build a line of kBlock - 1 bytes. The next byte (a CR, a lone CR, or the LF
// before a Ctrl-Z) then lands last in the first block, and the byte after it lands first in the
// second block.
constexpr std::size_t kBlock = 64 * 1024;  // the reader's block size

// Count starts at -1, so a reader that never set it can be told apart from one that read zero
// lines.
struct TRead {
  bool Ok = false;
  int Count = -1;
  std::vector<std::string> Lines;
};

// Hands the reader a table of kTableSlots empty strings and keeps only its first Count entries.
// Lines therefore holds what was read even when Ok is false.
TRead ReadFile(const std::filesystem::path& file) {
  TRead read;
  std::vector<std::string> slots(kTableSlots);
  read.Ok = ReadLinesFile(file, slots, read.Count);
  // Lines are copied only when the reader set a count. For a file that was never opened the count
  // stays -1 and Lines stays empty.
  if (read.Count >= 0) read.Lines.assign(slots.begin(), slots.begin() + read.Count);
  return read;
}

// Writes lines.txt in the current directory, so each test opens a TScopedWorkDir first.
TRead ReadBytes(const std::string& bytes) {
  testing::WriteFileBytes("lines.txt", bytes);
  return ReadFile("lines.txt");
}

std::string ManyLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(LineReader, SplitsLinesAndKeepsTheirBytes) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
    // A CR not followed by LF is dropped from the text and counted here. In "a\r\r\nb" the first
    // CR is lone and the second pairs with the LF, giving 1.
    std::size_t LoneCarriageReturns = 0;
    // Set when a Ctrl-Z at the start of a line ended the text. A Ctrl-Z inside a line stays as
    // text and leaves this false.
    bool EndedAtMark = false;
  };
  const TCase cases[] = {
      {"CR LF between two lines", "a\r\nb", {"a", "b"}},
      {"a final line end adds no line", "a\r\n", {"a"}},
      {"LF alone ends a line", "a\n\nb", {"a", "", "b"}},
      {"a lone CR is dropped", "a\rb\r\n", {"ab"}, 1},
      {"CR CR LF", "a\r\r\nb", {"a", "b"}, 1},
      {"lone CR at the very end", "a\nb\r", {"a", "b"}, 1},
      {"empty file", "", {}},
      {"Ctrl-Z starting the third line ends the file",
       "a\r\nb\r\n\x1A"
       "c\r\nd\r\n",
       {"a", "b"},
       0,
       true},
      {"Ctrl-Z as the first byte",
       "\x1A"
       "a\r\n",
       {},
       0,
       true},
      {"Ctrl-Z inside a line is text",
       "a\x1A"
       "b\r\nc",
       {"a\x1A"
        "b",
        "c"}},
      {"spaces are kept", "  a b  \r\n \r\n", {"  a b  ", " "}},
      {"a byte-order mark is part of the first line",
       "\xEF\xBB\xBF"
       "a\r\n",
       {"\xEF\xBB\xBF"
        "a"}},
      {"NUL and high bytes are kept", "a\0b\x81\r\n"s, {"a\0b\x81"s}},
  };
  testing::TScopedWorkDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRead read = ReadBytes(c.Bytes);
    EXPECT_TRUE(read.Ok);
    EXPECT_EQ(read.Lines, c.Lines);
    // A text in memory splits the same, and says what it dropped.
    TSplitNotes notes;
    // The in-memory split must give the same lines as the file read, and only it reports the
    // dropped CRs and the end mark.
    EXPECT_EQ(SplitLines(c.Bytes, &notes), c.Lines);
    EXPECT_EQ(notes.LoneCarriageReturns, c.LoneCarriageReturns);
    EXPECT_EQ(notes.EndedAtMark, c.EndedAtMark);
  }
}

TEST(LineReader, LineEndsAcrossReadBlocks) {
  // With x at 65,535 bytes, "x + \r\n" puts the CR at offset 65,535 and the LF at 65,536, across
  // the block boundary.
  const std::string x(kBlock - 1, 'x');
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
    std::size_t LoneCarriageReturns = 0;
    bool EndedAtMark = false;
  };
  const TCase cases[] = {
      {"CR last in a block, LF first in the next", x + "\r\ny", {x, "y"}},
      {"lone CR last in a block", x + "\ry", {x + "y"}},
      {"Ctrl-Z first in a block",
       x + "\n\x1A"
           "z",
       {x}},
      {"a file of exactly one block", x + "x", {x + "x"}},
  };
  testing::TScopedWorkDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRead read = ReadBytes(c.Bytes);
    EXPECT_TRUE(read.Ok);
    ASSERT_EQ(read.Lines.size(), c.Lines.size());
    // On failure EXPECT_TRUE prints only the streamed line index, not both 64 KiB strings as
    // EXPECT_EQ would.
    for (std::size_t i = 0; i < c.Lines.size(); ++i) EXPECT_TRUE(read.Lines[i] == c.Lines[i]) << "line " << i;
  }
}

TEST(LineReader, ReadsALongLineWhole) {
  std::string line;
  // Cycles a..z up to 50,000,000 bytes, about 763 blocks of 64 KiB, so one line must be joined
  // across many reads.
  for (std::size_t i = 0; line.size() < 50'000'000; ++i) line += static_cast<char>('a' + i % 26);
  testing::TScopedWorkDir dir;
  TRead read = ReadBytes(line + "\r\nend");
  ASSERT_TRUE(read.Ok);
  ASSERT_EQ(read.Count, 2);
  EXPECT_EQ(read.Lines[0].size(), line.size());
  EXPECT_TRUE(read.Lines[0] == line);
  EXPECT_EQ(read.Lines[1], "end");
}

TEST(LineReader, TableOfOneHundredSlots) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    bool Ok;
  };
  const TCase cases[] = {
      {"100 lines", ManyLines(100), true},
      {"100 lines, the last without a line end", ManyLines(99) + "last", true},
      {"100 lines and a Ctrl-Z",
       ManyLines(100) + "\x1A"
                        "more\r\n",
       true},
      {"101 lines", ManyLines(101), false},
      {"an empty 101st line", ManyLines(100) + "\r\n", false},
      {"an unterminated 101st line", ManyLines(100) + "x", false},
  };
  testing::TScopedWorkDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRead read = ReadBytes(c.Bytes);
    EXPECT_EQ(read.Ok, c.Ok);
    // Also after a failure the lines read so far are in place.
    ASSERT_EQ(read.Count, 100);
    EXPECT_EQ(read.Lines[0], "line 0");
    EXPECT_EQ(read.Lines[98], "line 98");
  }
}

TEST(LineReader, FileThatCannotBeRead) {
  testing::TScopedWorkDir dir;
  std::vector<std::string> slots(kTableSlots);
  // Preset to 42 so that a reader which touched the count on a failed open would be caught.
  int count = 42;
  EXPECT_FALSE(ReadLinesFile("missing.txt", slots, count));
  EXPECT_EQ(count, 42);  // a file that was never opened leaves the count alone

  // A directory named like a text file must still fail the read, through ReadFile's Ok.
  std::filesystem::create_directory("folder.txt");
  EXPECT_FALSE(ReadFile("folder.txt").Ok);
}

}  // namespace
}  // namespace pelmora
