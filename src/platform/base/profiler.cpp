#include "platform/base/profiler.h"

#include <malloc.h>

namespace kelt {

int64_t Profiler::usedHeapSize() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}

}  // namespace kelt
