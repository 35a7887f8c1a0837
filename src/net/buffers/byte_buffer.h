#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace kelt {

/// The payload of a Lua socket frame: either written or read, value by value. Integers and counts are little-endian,
/// but floats and doubles are big-endian. Reading past the end, using the wrong mode and any use after `Close` throw.
class ByteBuffer {
 public:
  /// Reads `data`; without it, writes.
  explicit ByteBuffer(std::optional<Bytes> data = std::nullopt);
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  void WriteByte(uint8_t value);
  void WriteInt(int32_t value);
  void WriteShort(uint16_t value);
  void WriteLong(int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  /// After a 16-bit count, so at most 65535 bytes.
  void WriteString(std::string_view value);
  /// After a 32-bit count.
  void WriteBytes(ByteSpan value);
  void WriteBuffer(ByteSpan value) { WriteBytes(value); }

  uint8_t ReadByte();
  int32_t ReadInt();
  uint16_t ReadShort();
  int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  std::string ReadString();
  Bytes ReadBytes();
  Bytes ReadBuffer() { return ReadBytes(); }

  /// All that has been written.
  Bytes ToBytes();
  void Flush();
  void Close();

 private:
  ByteWriter& Writer();
  ByteReader& Reader();

  Bytes stream;
  std::optional<ByteWriter> writer;
  std::optional<ByteReader> reader;
};

}  // namespace kelt
