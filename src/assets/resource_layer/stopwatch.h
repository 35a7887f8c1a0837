#pragma once

#include <cstdint>

#include "platform/base/time.h"

namespace kelt::GameResource {

/// Real time since it was made or restarted.
class Stopwatch {
 public:
  void Restart() { start_ = Time::realtimeSinceStartup(); }
  int64_t ElapsedMilliseconds() const { return static_cast<int64_t>((Time::realtimeSinceStartup() - start_) * 1000); }

 private:
  double start_ = Time::realtimeSinceStartup();
};

}  // namespace kelt::GameResource
