#pragma once

#include <array>
#include <memory>
#include <vector>

namespace kelt {

/// One ready-made array of each small length. Everyone who asks for a length gets the same array, so it is good only
/// until that length is asked for again.
template <class T>
class ArrayPoolFixLength {
 public:
  using Array = std::shared_ptr<std::vector<T>>;

  /// From this length on, arrays are made afresh.
  static constexpr int REJECT_LENGTH = 1024;

  ArrayPoolFixLength() {
    for (int length = 1; length < REJECT_LENGTH; ++length) _pool[length] = std::make_shared<std::vector<T>>(length);
  }

  /// Null for a length of 0.
  Array Alloc(size_t n) const { return n < REJECT_LENGTH ? _pool[n] : std::make_shared<std::vector<T>>(n); }

 private:
  std::array<Array, REJECT_LENGTH> _pool;
};

}  // namespace kelt
