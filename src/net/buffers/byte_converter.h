/*
 * Reverses the bytes of arithmetic values: swapByteOrder does so unconditionally, the other two
 * only where the machine's own order differs from the one asked for.
 */
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace kelt {

/// Byte order. Each conversion is its own inverse.
class ByteConverter {
 public:
  // A 16-bit 0x1234 becomes 0x3412, and a single byte stays as it is.
  template <class T>
  static constexpr T swapByteOrder(T value) {
    static_assert(std::is_arithmetic_v<T>);
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
  }

  template <class T>
  static constexpr T GetBigEndian(T value) {
    return std::endian::native == std::endian::big ? value : swapByteOrder(value);
  }

  template <class T>
  static constexpr T GetLittleEndian(T value) {
    return std::endian::native == std::endian::little ? value : swapByteOrder(value);
  }
};

}  // namespace kelt
