/*
 * Seeking and reading keep position_ at or below size(), on which remaining() relies, since its
 * unsigned subtraction would otherwise wrap to a huge count.
 */
#include "platform/base/byte_reader.h"

#include "platform/base/error.h"

namespace kelt {

void ByteReader::Seek(size_t position) {
  if (position > size()) Fail("The offset {} lies beyond the data's {} bytes", position, size());
  position_ = position;
}

uint64_t ByteReader::ReadVarint() {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const auto byte = Read<uint8_t>();
    // The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    value |= uint64_t{byte & 0x7fu} << shift;
    if (byte < 0x80) return value;
  }
  Fail("The number before offset {} has more than 64 bits", position_);
}

std::string ByteReader::ReadString() { return ReadText(ReadVarint()); }

size_t ByteReader::ReadCount(size_t itemSize) {
  const size_t count = Read<uint32_t>();
  // The comparison divides what remains, because a product of count and itemSize could overflow;
  // the max keeps an item size of 0 from dividing by zero.
  if (count > remaining() / std::max<size_t>(itemSize, 1)) FailShort(count * itemSize);
  return count;
}

void ByteReader::FailShort(size_t count) const {
  Fail("The data ends too soon: {} bytes are needed at offset {}, and {} remain", count, position_, remaining());
}

}  // namespace kelt
