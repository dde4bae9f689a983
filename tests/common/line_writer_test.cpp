// The line writer: padding a line by bytes, and lines of any length handed on whole and in order.
#include "common/line_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/sjis_literal.h"
#include "tests/support/string_line_writer.h"

namespace pelmora {
namespace {

TEST(LineWriter, PadRightCountsTheLineInBytesAndNeverCuts) {
  testing::TStringLineWriter out;
  out << "ab";
  out.PadRight(5);
  out.EndLine();
  out << "abcdef";
  out.PadRight(3);
  out.EndLine();
  out << "勇者"_sj;
  out.PadRight(6);
  EXPECT_EQ(out.LineLength(), 6);
  out.EndLine();
  out << "x";
  out.PadRight(0);
  out.PadRight(-4);
  out.EndLine();
  out.PadRight(70);
  EXPECT_EQ(out.Text(),
            "ab   \r\nabcdef\r\n" + std::string("勇者"_sj) + "  \r\nx\r\n" + std::string(70, ' '));
}

TEST(LineWriter, EqualizeLengthsExtendsOnlyTheShorter) {
  auto equalized = [](std::string_view first, std::string_view second) {
    TLineBuffer a;
    TLineBuffer b;
    a << first;
    b << second;
    EqualizeLengths(a, b);
    return std::string(a.Text()) + "|" + std::string(b.Text());
  };
  EXPECT_EQ(equalized("abc", "d"), "abc|d  ");
  EXPECT_EQ(equalized("勇"_sj, "ab"), std::string("勇"_sj) + "|ab");
  EXPECT_EQ(equalized("", "xyz"), "   |xyz");
}

// The destination sees only whole lines, in order, however long a line is and whatever its
// pieces; the writer's buffer is a quarter of a mebibyte.
class TChunkRecorder final : public TLineWriter {
 public:
  std::vector<std::string> Chunks;

 protected:
  void WriteOut(const char* bytes, std::size_t size) override { Chunks.emplace_back(bytes, size); }
};

TEST(LineWriter, HandsOnWholeLinesOnly) {
  const std::string longLine(1536 * 1024, 'x');
  TChunkRecorder out;
  std::string expected;
  for (int k = 0; k < 100000; ++k) {
    if (k == 50000) {
      out << longLine;
      expected += longLine;
    } else {
      // Numbers, which are copied past their end, land at every offset, up to the buffer's end.
      // Appended one by one, or all at once.
      int spaces = k % 3;
      if (k % 2 == 0) {
        out << "line " << k;
      } else {
        out.Append("line ", k);
      }
      out.AppendSpaces(spaces);
      out << "|";
      expected += "line " + std::to_string(k) + std::string(static_cast<std::size_t>(spaces), ' ') + "|";
    }
    out.EndLine();
    expected += "\r\n";
  }
  out.Flush();
  std::string received;
  for (const std::string& chunk : out.Chunks) {
    EXPECT_TRUE(chunk.ends_with("\r\n")) << "a chunk of " << chunk.size() << " bytes ends inside a line";
    received += chunk;
  }
  EXPECT_GT(out.Chunks.size(), 1u);
  EXPECT_TRUE(received == expected) << "the lines did not arrive whole and in order";
}

}  // namespace
}  // namespace pelmora
