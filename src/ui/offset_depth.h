#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kelt {

/// The sum of a depth and an offset from a script, which stops at the ends of the range.
constexpr int OffsetDepth(int depth, int offset) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{depth} + offset, INT_MIN, INT_MAX));
}

}  // namespace kelt
