// The buffered line writer's slow paths: spaces, growing and flushing.
#include "common/line_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pelmora {

// The buffer is left uninitialised: every byte is written before it is read.
TLineWriter::TLineWriter() : buffer_(new char[kInitialCapacity]) {}

TLineWriter::~TLineWriter() = default;

TLineWriter& TLineWriter::AppendSpaces(std::int32_t count) {
  if (count <= 0) return *this;
  auto size = static_cast<std::size_t>(count);
  std::memset(RoomFor(size), ' ', size);
  used_ += size;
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

}  // namespace pelmora
