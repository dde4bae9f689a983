// A buffered writer of CR LF lines. Lines are built by appending pieces straight into one
// buffer, which goes out to the destination when it is nearly full and when the writer is
// flushed; nothing is formatted into temporary strings on the way. Lines are always built in
// Shift_JIS. The destination may go on taking the last few blocks while the next is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/text.h"

namespace pelmora {

// Most pieces are a few bytes long: they are copied as two overlapping words, which is much
// cheaper than calling the C library's copy for each; a longer piece goes through it.
struct TWord16 {
  std::uint64_t Low;
  std::uint64_t High;
};

// The first and the last word of a piece from one to two words long.
template <class TWord>
[[gnu::always_inline]] inline void CopyOverlapping(char* to, const char* from, std::size_t size) {
  TWord first;
  TWord last;
  std::memcpy(&first, from, sizeof first);
  std::memcpy(&last, from + size - sizeof last, sizeof last);
  std::memcpy(to, &first, sizeof first);
  std::memcpy(to + size - sizeof last, &last, sizeof last);
}

// A piece shorter than 16 bytes.
[[gnu::always_inline]] inline void CopyShortPiece(char* to, const char* from, std::size_t size) {
  if (size >= sizeof(std::uint64_t)) {
    CopyOverlapping<std::uint64_t>(to, from, size);
  } else if (size >= sizeof(std::uint32_t)) {
    CopyOverlapping<std::uint32_t>(to, from, size);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

[[gnu::always_inline]] inline void CopyPiece(char* to, const char* from, std::size_t size) {
  if (size > 2 * sizeof(TWord16)) {
    std::memcpy(to, from, size);
  } else if (size >= sizeof(TWord16)) {
    CopyOverlapping<TWord16>(to, from, size);
  } else {
    CopyShortPiece(to, from, size);
  }
}

// What ends every line of both files.
inline constexpr std::string_view kLineEnd = "\r\n";

// A run of half-width spaces, as a piece of a line.
struct TSpaces {
  std::size_t Count;
};

// The pieces a line is put together from: each kind has its size and a way to put it at a
// place in the buffer, returning where the next piece goes. A kind of piece declared elsewhere
// takes part by having the same two beside it. Room is made for every piece of a line, and
// kPieceSlack bytes more, before any is put, so a piece may write that far past its end.
inline constexpr std::size_t kPieceSlack = 16;

inline std::size_t PieceSize(std::string_view text) { return text.size(); }
[[gnu::always_inline]] inline char* PutPiece(char* to, std::string_view text) {
  CopyPiece(to, text.data(), text.size());
  return to + text.size();
}

// A number's bytes are copied whole; the next piece overwrites what lies past its end.
inline std::size_t PieceSize(const TNumberText& number) { return number.Size; }
[[gnu::always_inline]] inline char* PutPiece(char* to, const TNumberText& number) {
  static_assert(sizeof number.Bytes <= kPieceSlack);
  std::memcpy(to, number.Bytes.data(), sizeof number.Bytes);
  return to + number.Size;
}

inline std::size_t PieceSize(TSpaces spaces) { return spaces.Count; }
[[gnu::always_inline]] inline char* PutPiece(char* to, TSpaces spaces) {
  static constexpr std::string_view kRow = "                                ";
  if (spaces.Count <= kRow.size()) {
    CopyPiece(to, kRow.data(), spaces.Count);
  } else {
    std::memset(to, ' ', spaces.Count);
  }
  return to + spaces.Count;
}

// Numbers are written in decimal; every other piece as it is.
inline TNumberText AsPiece(std::int32_t number) { return Decimal(number); }
template <class TPiece>
const TPiece& AsPiece(const TPiece& piece) {
  return piece;
}

class TLineWriter {
 public:
  // How many of the blocks handed on last the destination may still be taking while the next
  // lines are built.
  static constexpr std::size_t kBlocksInFlight = 3;

  TLineWriter();
  virtual ~TLineWriter();
  TLineWriter(const TLineWriter&) = delete;
  TLineWriter& operator=(const TLineWriter&) = delete;

  [[gnu::always_inline]] TLineWriter& operator<<(std::string_view text) { return AppendPieces(text); }
  [[gnu::always_inline]] TLineWriter& operator<<(std::int32_t number) { return AppendPieces(Decimal(number)); }
  [[gnu::always_inline]] TLineWriter& operator<<(const TNumberText& number) { return AppendPieces(number); }

  // Appends the pieces in turn, making room once for all of them: the lines written most often
  // are put together so.
  template <class... TPieces>
  [[gnu::always_inline]] TLineWriter& Append(const TPieces&... pieces) {
    return AppendPieces(AsPiece(pieces)...);
  }

  // Appends half-width spaces until the line being written is width bytes long; a longer line
  // is never cut.
  TLineWriter& PadRight(std::int32_t width) {
    std::int32_t missing = width - LineLength();
    return missing > 0 ? AppendPieces(TSpaces{static_cast<std::size_t>(missing)}) : *this;
  }

  // The byte length of the line being written so far.
  std::int32_t LineLength() const {
    return ByteLength(std::string_view(buffer_.get() + lineStart_, used_ - lineStart_));
  }

  // Ends the line with CR LF. Once the buffer is nearly full its lines are handed on, and a
  // failure to do so throws from here.
  [[gnu::always_inline]] void EndLine() {
    *this << kLineEnd;
    lineStart_ = used_;
    if (used_ >= kFlushThreshold) HandOn(true);
  }

  // Hands everything buffered to the destination, which has taken it when this returns; called
  // between lines, it hands on whole lines.
  void Flush() { HandOn(false); }

  // Forgets what is buffered without writing it.
  void DiscardBuffer() { used_ = lineStart_ = 0; }

 protected:
  // Writes the bytes in full or throws. The writer hands on only between lines, so the bytes
  // always start at the start of a line. Where lines follow (the buffer filled up), the
  // destination may return before it has taken the bytes, and may throw a failure to take them
  // from a later call: the writer leaves them as they are until kBlocksInFlight more WriteOut
  // calls have returned.
  virtual void WriteOut(const char* bytes, std::size_t size, bool linesFollow) = 0;

 private:
  // A block of a mebibyte keeps the hand-overs of a hundred characters' 12 MB to a dozen per
  // file: each one may wake a thread on another processor, which costs more than the write.
  static constexpr std::size_t kInitialCapacity = 1024 * 1024;
  static constexpr std::size_t kFlushThreshold = kInitialCapacity - 32 * 1024;

  // Always inlined, as are the pieces' copies: called for each of millions of lines, a call costs
  // more than the copies, and some compilers leave it a call.
  template <class... TPieces>
  [[gnu::always_inline]] TLineWriter& AppendPieces(const TPieces&... pieces) {
    std::size_t size = (std::size_t{0} + ... + PieceSize(pieces));
    if (size + kPieceSlack > capacity_ - used_) Grow(size + kPieceSlack);
    char* end = buffer_.get() + used_;
    ((end = PutPiece(end, pieces)), ...);
    used_ = static_cast<std::size_t>(end - buffer_.get());
    return *this;
  }

  // Hands the buffered lines to the destination.
  void HandOn(bool linesFollow);

  // Makes room for more bytes than are left. A line never leaves the buffer unfinished, so a
  // line longer than the room left (far longer than any roster makes) makes the buffer grow.
  void Grow(std::size_t more);

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = kInitialCapacity;
  std::size_t used_ = 0;
  std::size_t lineStart_ = 0;  // where the line being written starts in the buffer
  // The blocks handed on last, which the destination may still be taking, taken in turn: the
  // oldest is free once the next block is handed on, and the next lines are built in it.
  struct TBlock {
    std::unique_ptr<char[]> Bytes;
    std::size_t Capacity = 0;
  };
  std::array<TBlock, kBlocksInFlight> handed_;
  std::size_t oldestHanded_ = 0;
};

}  // namespace pelmora
