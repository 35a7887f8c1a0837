#pragma once

#include <cstdint>

namespace kelt {

class Profiler {
 public:
  /// The bytes that the process has allocated and not freed, Lua's included. It walks the heap's free lists.
  static int64_t usedHeapSize();
};

}  // namespace kelt
