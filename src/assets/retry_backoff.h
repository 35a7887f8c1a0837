#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/random.h"

namespace kelt {

/// When to try a server again that has failed: one clock for each host, so that all the loads that wait for one
/// server make one attempt between them, however many they are. The first wait is a second; each attempt that fails
/// again doubles it, up to half a minute, and a random part keeps many clients from coming back at the same moment. A
/// success forgets the host. Times are seconds of the real clock. Main thread only.
class RetryBackoff {
 public:
  static constexpr double kFirstWait = 1;
  static constexpr double kLongestWait = 30;

  /// Whether an attempt on the address may start now. While its host is waited for, one attempt is let through each
  /// time the wait is over, and the others wait for what it finds.
  bool Admits(std::string_view url, double now);
  /// An attempt that began at `startedAt` has failed. Attempts that began before the host's last failure was counted
  /// belong to the same outage and do not lengthen the wait.
  void Failed(std::string_view url, double startedAt, double now);
  void Succeeded(std::string_view url);

 private:
  struct Host {
    int failures = 0;
    double notBefore = 0;
    double countedAt = 0;
  };

  /// The wait after the given number of failures in a row.
  double Wait(int failures);

  std::unordered_map<std::string, Host> hosts_;
  Random random_;
};

}  // namespace kelt
