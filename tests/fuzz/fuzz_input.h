#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/base/bytes.h"

namespace kelt::fuzz {

/// Deals out one fuzz input as the values that a target needs. Past the end it gives zeros and empty runs, so that
/// every input means something and a short one is still a whole case.
class FuzzInput {
 public:
  explicit FuzzInput(ByteSpan bytes) : bytes_(bytes) {}

  bool empty() const { return bytes_.empty(); }
  size_t remaining() const { return bytes_.size(); }

  template <class T>
  requires std::is_arithmetic_v<T> T Number() {
    std::array<uint8_t, sizeof(T)> raw{};
    const ByteSpan taken = Take(sizeof(T));
    std::copy(taken.begin(), taken.end(), raw.begin());
    T value;
    std::memcpy(&value, raw.data(), sizeof(T));
    return value;
  }
  uint8_t Byte() { return Number<uint8_t>(); }
  /// One of `count` choices.
  size_t Pick(size_t count) { return count ? Byte() % count : 0; }
  /// An integer from `low` to `high`, both included.
  int Between(int low, int high) {
    return low + static_cast<int>(Number<uint16_t>() % static_cast<unsigned>(high - low + 1));
  }

  /// At most `count` bytes.
  ByteSpan Take(size_t count) {
    const ByteSpan taken = bytes_.first(std::min(count, bytes_.size()));
    bytes_ = bytes_.subspan(taken.size());
    return taken;
  }
  /// A run after its 16-bit length.
  ByteSpan TakeSized() { return Take(Number<uint16_t>()); }
  std::string_view TakeText() { return AsText(TakeSized()); }
  ByteSpan Rest() { return Take(bytes_.size()); }

 private:
  ByteSpan bytes_;
};

}  // namespace kelt::fuzz
