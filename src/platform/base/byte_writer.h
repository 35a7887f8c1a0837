#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/base/bytes.h"

namespace kelt {

/// Builds what a ByteReader reads.
class ByteWriter {
 public:
  explicit ByteWriter(std::endian order = std::endian::little) : order_(order) {}

  size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }
  Bytes Take() { return std::exchange(bytes_, {}); }
  void Reserve(size_t size) { bytes_.reserve(size); }

  /// The type is always spelled out, since it decides the width: `Write<uint16_t>(count)`.
  template <class T>
  requires std::is_arithmetic_v<T>
  void Write(std::type_identity_t<T> value) { WriteBytes(Encode<T>(value)); }

  /// Overwrites a number written earlier.
  template <class T>
  requires std::is_arithmetic_v<T>
  void WriteAt(size_t position, std::type_identity_t<T> value) { Overwrite(position, Encode<T>(value)); }

  void WriteBytes(ByteSpan bytes);
  void WriteText(std::string_view text) { WriteBytes(AsBytes(text)); }
  /// Seven bits to a byte, low bits first.
  void WriteVarint(uint64_t value);
  /// Text after its length as a varint.
  void WriteString(std::string_view text);

 private:
  template <class T>
  std::array<uint8_t, sizeof(T)> Encode(T value) const {
    auto raw = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    if (order_ != std::endian::native) std::reverse(raw.begin(), raw.end());
    return raw;
  }
  void Overwrite(size_t position, ByteSpan bytes);

  Bytes bytes_;
  std::endian order_;
};

}  // namespace kelt
