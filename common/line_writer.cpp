// The buffered line writer's slow paths: spaces, growing and flushing.
#include "common/line_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace pelmora {

// The buffer is left uninitialised: every byte is written before it is read.
TLineWriter::TLineWriter(std::size_t capacity) : buffer_(new char[capacity]), capacity_(capacity) {}

TLineWriter::~TLineWriter() = default;

TLineWriter& TLineWriter::AppendManySpaces(std::size_t count) {
  std::memset(RoomFor(count), ' ', count);
  used_ += count;
  return *this;
}

// A failed write loses what was buffered: what the destination took stays, nothing is repeated.
void TLineWriter::Flush() {
  std::size_t size = used_;
  used_ = lineStart_ = 0;
  if (size > 0) WriteOut(buffer_.get(), size);
}

void TLineWriter::Grow(std::size_t more) {
  std::size_t capacity = std::max(capacity_ * 2, used_ + more);
  std::unique_ptr<char[]> buffer(new char[capacity]);
  std::memcpy(buffer.get(), buffer_.get(), used_);
  buffer_ = std::move(buffer);
  capacity_ = capacity;
}

// Only a line that ends goes out, and a buffer's lines never do.
void TLineBuffer::WriteOut(const char*, std::size_t) {
  throw std::logic_error("a line buffer's line was ended");
}

void EqualizeLengths(TLineBuffer& a, TLineBuffer& b) {
  std::int32_t longer = std::max(a.LineLength(), b.LineLength());
  a.PadRight(longer);
  b.PadRight(longer);
}

}  // namespace pelmora
