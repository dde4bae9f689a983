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
  explicit TLineWriter(std::size_t capacity = kInitialCapacity);
  virtual ~TLineWriter();
  TLineWriter(const TLineWriter&) = delete;
  TLineWriter& operator=(const TLineWriter&) = delete;

  [[gnu::always_inline]] TLineWriter& operator<<(std::string_view text) {
    char* to = RoomFor(text.size());
    CopyPiece(to, text.data(), text.size());
    used_ += text.size();
    return *this;
  }

  // Numbers are written in decimal.
  [[gnu::always_inline]] TLineWriter& operator<<(std::int32_t number) { return *this << Decimal(number); }

  // A number's bytes are copied whole, which is one move; what lies past its end is overwritten
  // by the next piece.
  [[gnu::always_inline]] TLineWriter& operator<<(const TNumberText& number) {
    char* to = RoomFor(sizeof number.Bytes);
    std::memcpy(to, number.Bytes.data(), sizeof number.Bytes);
    used_ += number.Size;
    return *this;
  }

  // Appends texts and numbers in turn, as << does one by one, making room once for all of them:
  // the lines written most often are put together so.
  template <class... TPieces>
  [[gnu::always_inline]] TLineWriter& Append(const TPieces&... pieces) {
    return AppendTexts(AsText(pieces)...);
  }

  // Appends count half-width spaces; none for a count below one.
  TLineWriter& AppendSpaces(std::int32_t count) {
    if (count <= 0) return *this;
    auto size = static_cast<std::size_t>(count);
    if (size > kSpaces.size()) return AppendManySpaces(size);
    return *this << kSpaces.substr(0, size);
  }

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
  // What is buffered, lines ended or not.
  std::string_view Buffered() const { return {buffer_.get(), used_}; }

  // Writes the bytes in full or throws. They start at a line's start: the writer itself flushes
  // only as a line ends.
  virtual void WriteOut(const char* bytes, std::size_t size) = 0;

 private:
  // A quarter of a mebibyte stays in the processor's cache while the lines are built and is
  // still a large write for the system: a hundred characters' battle log is fifty of them.
  static constexpr std::size_t kInitialCapacity = 256 * 1024;
  static constexpr std::size_t kFlushThreshold = kInitialCapacity - 16 * 1024;
  // Every piece's copy is inlined, as are the appends above: called for each of millions of
  // pieces, a call costs more than the copy, and some compilers leave it a call.
  // A piece may be copied in words that reach this far past its end.
  static constexpr std::size_t kCopySlack = 16;
  // Padding is mostly a few spaces, appended as a piece of this row.
  static constexpr std::string_view kSpaces = "                                ";

  TLineWriter& AppendManySpaces(std::size_t count);

  // A piece of Append: a number as its decimal text, anything else as text.
  static TNumberText AsText(std::int32_t number) { return Decimal(number); }
  static const TNumberText& AsText(const TNumberText& number) { return number; }
  static std::string_view AsText(std::string_view text) { return text; }
  static std::size_t CopySize(std::string_view text) { return text.size(); }
  static std::size_t CopySize(const TNumberText& number) { return sizeof number.Bytes; }
  [[gnu::always_inline]] static char* Put(char* to, std::string_view text) {
    CopyPiece(to, text.data(), text.size());
    return to + text.size();
  }
  [[gnu::always_inline]] static char* Put(char* to, const TNumberText& number) {
    std::memcpy(to, number.Bytes.data(), sizeof number.Bytes);
    return to + number.Size;
  }
  template <class... TTexts>
  [[gnu::always_inline]] TLineWriter& AppendTexts(const TTexts&... texts) {
    char* to = RoomFor((std::size_t{0} + ... + CopySize(texts)));
    ((to = Put(to, texts)), ...);
    used_ = static_cast<std::size_t>(to - buffer_.get());
    return *this;
  }

  // Where size more bytes go; the buffer grows for a line longer than the room left, since a
  // line never goes out unfinished.
  [[gnu::always_inline]] char* RoomFor(std::size_t size) {
    if (size + kCopySlack > capacity_ - used_) Grow(size + kCopySlack);
    return buffer_.get() + used_;
  }
  void Grow(std::size_t more);

  // Most pieces are a few bytes long: they are copied as two overlapping words, which is much
  // cheaper than calling the C library's copy for each; a piece longer than two of the largest
  // words goes through it.
  struct TWord16 {
    std::uint64_t Low;
    std::uint64_t High;
  };
  [[gnu::always_inline]] static void CopyPiece(char* to, const char* from, std::size_t size) {
    if (size > 2 * sizeof(TWord16)) {
      std::memcpy(to, from, size);
    } else if (size >= sizeof(TWord16)) {
      CopyOverlapping<TWord16>(to, from, size);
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
  [[gnu::always_inline]] static void CopyOverlapping(char* to, const char* from, std::size_t size) {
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

// A line writer whose text stays in memory until it is taken: the two lines of a dice roll are
// built side by side before either is written. Its lines are never ended.
class TLineBuffer final : public TLineWriter {
 public:
  TLineBuffer() : TLineWriter(kCapacity) {}

  // The text appended since the buffer was last cleared.
  std::string_view Text() const { return Buffered(); }
  void Clear() { DiscardBuffer(); }

 protected:
  void WriteOut(const char* bytes, std::size_t size) override;

 private:
  static constexpr std::size_t kCapacity = 256;  // grows for a longer line
};

// Appends half-width spaces to the shorter text until both are equally long in bytes; the longer
// one is left as it is.
void EqualizeLengths(TLineBuffer& a, TLineBuffer& b);

}  // namespace pelmora
