#pragma once

#include <cstdint>

#include "platform/web/http.h"

namespace kelt {

/// Tells when a transfer falls below its LowSpeedLimit. Its time is in seconds of whatever clock the owner goes by.
class SpeedWatch {
 public:
  /// `moved` counts the bytes so far, both ways.
  void Start(double now, int64_t moved) {
    since_ = now;
    movedSince_ = moved;
  }

  /// False once fewer bytes than the limit asks for have moved in more than a stretch of its length. A stretch that has
  /// moved enough starts the next one.
  bool Holds(const LowSpeedLimit& limit, double now, int64_t moved) {
    if (!limit.on()) return true;
    if (static_cast<double>(moved - movedSince_) >= static_cast<double>(limit.bytesPerSecond) * limit.seconds) {
      Start(now, moved);
      return true;
    }
    // Past the stretch, not at its end, so that a server that says nothing is told it is silent.
    return now - since_ <= limit.seconds;
  }

 private:
  double since_ = 0;
  int64_t movedSince_ = 0;
};

}  // namespace kelt
