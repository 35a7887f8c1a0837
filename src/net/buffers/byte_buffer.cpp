/*
 * Works in one of two modes that the constructor fixes: values go into a writer or come out of a
 * reader. The methods reach their half through Writer() or Reader(), which throw when it is
 * absent, so a wrong mode and a closed buffer fail the same way. The data holds no type marks, so
 * reads must repeat the order and widths of the writes.
 */
#include "net/buffers/byte_buffer.h"

#include "net/buffers/byte_converter.h"
#include "platform/base/error.h"

namespace kelt {

ByteBuffer::ByteBuffer(std::optional<Bytes> data) {
  // Data that is present but empty still selects reading; only an absent value selects writing.
  if (data) {
    stream = std::move(*data);
    // Built on the member, because the argument has been moved from by now.
    reader.emplace(stream);
  } else {
    writer.emplace();
  }
}

void ByteBuffer::WriteByte(uint8_t value) { Writer().Write<uint8_t>(value); }
void ByteBuffer::WriteInt(int32_t value) { Writer().Write<int32_t>(value); }
void ByteBuffer::WriteShort(uint16_t value) { Writer().Write<uint16_t>(value); }
void ByteBuffer::WriteLong(int64_t value) { Writer().Write<int64_t>(value); }

// Swapped as integers: a swapped float can be a NaN, whose bits need not survive being passed around.
void ByteBuffer::WriteFloat(float value) { WriteInt(ByteConverter::swapByteOrder(std::bit_cast<int32_t>(value))); }
// 1.0 has the bits 3FF0000000000000; swapped and then written low byte first, they come out as 3F
// F0 and six zero bytes.
void ByteBuffer::WriteDouble(double value) { WriteLong(ByteConverter::swapByteOrder(std::bit_cast<int64_t>(value))); }

void ByteBuffer::WriteString(std::string_view value) {
  // Checked before the count is written, so a refused string leaves the buffer as it was. "abc"
  // becomes 03 00 61 62 63.
  if (value.size() > UINT16_MAX) Fail("A string of {} bytes does not fit a ByteBuffer's 16-bit count", value.size());
  WriteShort(static_cast<uint16_t>(value.size()));
  Writer().WriteText(value);
}

void ByteBuffer::WriteBytes(ByteSpan value) {
  if (value.size() > INT32_MAX) Fail("{} bytes do not fit a ByteBuffer's 32-bit count", value.size());
  WriteInt(static_cast<int32_t>(value.size()));
  Writer().WriteBytes(value);
}

uint8_t ByteBuffer::ReadByte() { return Reader().Read<uint8_t>(); }
int32_t ByteBuffer::ReadInt() { return Reader().Read<int32_t>(); }
uint16_t ByteBuffer::ReadShort() { return Reader().Read<uint16_t>(); }
int64_t ByteBuffer::ReadLong() { return Reader().Read<int64_t>(); }
float ByteBuffer::ReadFloat() { return std::bit_cast<float>(ByteConverter::swapByteOrder(ReadInt())); }
double ByteBuffer::ReadDouble() { return std::bit_cast<double>(ByteConverter::swapByteOrder(ReadLong())); }
std::string ByteBuffer::ReadString() { return Reader().ReadText(ReadShort()); }
Bytes ByteBuffer::ReadBytes() { return Reader().ReadBytes(Reader().ReadCount()); }

// Has to come before Close, which drops the writer.
Bytes ByteBuffer::ToBytes() { return Writer().bytes(); }

// Nothing is ever held back, so this only checks the mode.
void ByteBuffer::Flush() { Writer(); }

void ByteBuffer::Close() {
  writer.reset();
  reader.reset();
  stream = Bytes();
}

ByteWriter& ByteBuffer::Writer() {
  if (!writer) Fail("The ByteBuffer is {}", reader ? "for reading" : "closed");
  return *writer;
}

ByteReader& ByteBuffer::Reader() {
  if (!reader) Fail("The ByteBuffer is {}", writer ? "for writing" : "closed");
  return *reader;
}

}  // namespace kelt
