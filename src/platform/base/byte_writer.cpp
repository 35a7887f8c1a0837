/*
 * Appends to one growing buffer, and patches bytes already in it without changing its length.
 */
#include "platform/base/byte_writer.h"

#include "platform/base/error.h"

namespace kelt {

void ByteWriter::WriteBytes(ByteSpan bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

void ByteWriter::WriteVarint(uint64_t value) {
  // 300 becomes AC 02: its low seven bits with the top bit set, then the remaining 2.
  for (; value >= 0x80; value >>= 7) bytes_.push_back(static_cast<uint8_t>(value | 0x80));
  bytes_.push_back(static_cast<uint8_t>(value));
}

void ByteWriter::WriteString(std::string_view text) {
  WriteVarint(text.size());
  WriteText(text);
}

void ByteWriter::Overwrite(size_t position, ByteSpan bytes) {
  // Subtracting after the first test cannot wrap, as position plus length could.
  if (position > size() || bytes.size() > size() - position) Fail("Nothing has been written at offset {}", position);
  std::ranges::copy(bytes, bytes_.begin() + position);
}

}  // namespace kelt
