// A buffered writer of CR LF lines. A line is appended piece by piece, texts and numbers in the
// order they read, and ended with EndLine; the writer gathers whole lines into one buffer and
// hands them to its destination in large blocks. Lines are always built in Shift_JIS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "common/text.h"

namespace pelmora {

// What ends every line of both files.
inline constexpr std::string_view kLineEnd = "\r\n";

class TLineWriter {
 public:
  TLineWriter();
  virtual ~TLineWriter();
  TLineWriter(const TLineWriter&) = delete;
  TLineWriter& operator=(const TLineWriter&) = delete;

  TLineWriter& operator<<(std::string_view text) {
    char* to = RoomFor(text.size());
    CopyPiece(to, text.data(), text.size());
    used_ += text.size();
    return *this;
  }

  // Numbers are written in decimal.
  TLineWriter& operator<<(std::int32_t number) { return *this << Decimal(number); }

  // A number's bytes are copied whole, which is one move; what lies past its end is overwritten
  // by the next piece.
  TLineWriter& operator<<(const TNumberText& number) {
    char* to = RoomFor(sizeof number.Bytes);
    std::memcpy(to, number.Bytes.data(), sizeof number.Bytes);
    used_ += number.Size;
    return *this;
  }

  // Appends count half-width spaces; none for a count below one.
  TLineWriter& AppendSpaces(std::int32_t count);

  // Appends half-width spaces until the line being written is width bytes long; a longer line
  // is never cut.
  TLineWriter& PadRight(std::int32_t width) { return AppendSpaces(width - LineLength()); }

  // The byte length of the line being written so far.
  std::int32_t LineLength() const {
    return ByteLength(std::string_view(buffer_.get() + lineStart_, used_ - lineStart_));
  }

  // Ends the line with CR LF. Once the buffer is nearly full its lines go to the destination, and
  // a failure to write them throws from here.
  void EndLine() {
    *this << kLineEnd;
    lineStart_ = used_;
    if (used_ >= kFlushThreshold) Flush();
  }

  // Writes everything buffered to the destination; called between lines, it writes whole lines.
  void Flush();

  // Forgets what is buffered without writing it.
  void DiscardBuffer() { used_ = lineStart_ = 0; }

 protected:
  // Writes the bytes in full or throws. They start at a line's start: the writer itself flushes
  // only as a line ends.
  virtual void WriteOut(const char* bytes, std::size_t size) = 0;

 private:
  // A quarter of a mebibyte stays in the processor's cache while the lines are built and is
  // still a large write for the system: a hundred characters' battle log is fifty of them.
  static constexpr std::size_t kInitialCapacity = 256 * 1024;
  static constexpr std::size_t kFlushThreshold = kInitialCapacity - 16 * 1024;
  // A piece may be copied in words that reach this far past its end.
  static constexpr std::size_t kCopySlack = 16;

  // Where size more bytes go; the buffer grows for a line longer than the room left, since a
  // line never goes out unfinished.
  char* RoomFor(std::size_t size) {
    if (size + kCopySlack > capacity_ - used_) Grow(size + kCopySlack);
    return buffer_.get() + used_;
  }
  void Grow(std::size_t more);

  // Most pieces are a few bytes long: they are copied as two overlapping words, which is much
  // cheaper than calling the C library's copy for each; a longer piece goes through it.
  static void CopyPiece(char* to, const char* from, std::size_t size) {
    if (size > 2 * sizeof(std::uint64_t)) {
      std::memcpy(to, from, size);
    } else if (size >= sizeof(std::uint64_t)) {
      CopyOverlapping<std::uint64_t>(to, from, size);
    } else if (size >= sizeof(std::uint32_t)) {
      CopyOverlapping<std::uint32_t>(to, from, size);
    } else if (size > 0) {
      to[0] = from[0];
      to[size / 2] = from[size / 2];
      to[size - 1] = from[size - 1];
    }
  }

  // The first and the last word of a piece from one to two words long.
  template <class TWord>
  static void CopyOverlapping(char* to, const char* from, std::size_t size) {
    TWord first;
    TWord last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + size - sizeof last, sizeof last);
    std::memcpy(to, &first, sizeof first);
    std::memcpy(to + size - sizeof last, &last, sizeof last);
  }

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = kInitialCapacity;
  std::size_t used_ = 0;
  std::size_t lineStart_ = 0;  // where the line being written starts in the buffer
};

}  // namespace pelmora
