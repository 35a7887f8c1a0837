#pragma once

#include <cstdint>
#include <utility>

namespace kelt {

/// Done and total as the downloaders report them: in bytes, but in MiB for a file of 2 GiB or more.
inline std::pair<int64_t, int64_t> InProgressUnits(int64_t done, int64_t total) {
  const int shift = total < (int64_t{1} << 31) ? 0 : 20;
  return {done >> shift, total >> shift};
}

}  // namespace kelt
