#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/bytes.h"

namespace kelt {

/// Reads numbers and runs from bytes that it does not own. Reading past the end throws an Error and moves nothing.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes, std::endian order = std::endian::little) : bytes_(bytes), order_(order) {}

  size_t size() const { return bytes_.size(); }
  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return remaining() == 0; }
  void Seek(size_t position);
  void Skip(size_t count) { ReadSpan(count); }

  /// An integer, a float or a bool (one byte).
  template <class T>
  requires std::is_arithmetic_v<T> T Read() {
    std::array<uint8_t, sizeof(T)> raw;
    std::memcpy(raw.data(), ReadSpan(sizeof(T)).data(), sizeof(T));
    if (order_ != std::endian::native) std::reverse(raw.begin(), raw.end());
    if constexpr (std::is_same_v<T, bool>) {
      return raw[0] != 0;
    } else {
      return std::bit_cast<T>(raw);
    }
  }

  /// A view into the reader's own bytes.
  ByteSpan ReadSpan(size_t count) {
    if (count > remaining()) FailShort(count);
    position_ += count;
    return bytes_.subspan(position_ - count, count);
  }
  ByteSpan ReadRest() { return ReadSpan(remaining()); }
  Bytes ReadBytes(size_t count) { return ToBytes(ReadSpan(count)); }
  std::string ReadText(size_t count) { return std::string(AsText(ReadSpan(count))); }

  /// Seven bits to a byte, low bits first.
  uint64_t ReadVarint();
  /// Text after its length as a varint.
  std::string ReadString();
  /// A 32-bit count of items that take at least `itemSize` bytes each. Throws when so many cannot follow, which makes
  /// the count safe to reserve.
  size_t ReadCount(size_t itemSize = 1);

 private:
  [[noreturn]] void FailShort(size_t count) const;

  ByteSpan bytes_;
  std::endian order_;
  size_t position_ = 0;
};

}  // namespace kelt
