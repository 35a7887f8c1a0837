/*
 * Compares the time since the last Reset with a budget chosen by the background loading priority.
 * ResourceUpdater resets it before each frame's callbacks, and loading code asks TimeOut between
 * pieces of work.
 */
#pragma once

#include <cstdint>

#include "assets/resource_layer/resource_config.h"
#include "assets/resource_layer/stopwatch.h"

namespace kelt::GameResource {

/// The time that all loaders of the layer share in one frame.
class ResourceTimeControl {
 public:
  static void Reset() { stopWatch().Restart(); }
  static int64_t ElapsedMilliseconds() { return stopWatch().ElapsedMilliseconds(); }
  // Whole milliseconds are compared strictly: with a budget of 10, 10.9 ms counts as 10 and is
  // still in time, while 11 is not.
  static bool TimeOut() { return ElapsedMilliseconds() > ResourceConfig::GetBackLoadingTime(m_backLoadingPriority); }

  static BackLoadingPriority GetBackLoadingPriority() { return m_backLoadingPriority; }
  static void SetBackLoadingPriority(BackLoadingPriority priority) { m_backLoadingPriority = priority; }

 private:
  static Stopwatch& stopWatch() {
    static Stopwatch m_stopWatch;
    return m_stopWatch;
  }

  static inline BackLoadingPriority m_backLoadingPriority = BackLoadingPriority::Normal;
};

}  // namespace kelt::GameResource
