#include "assets/retry_backoff.h"

#include <algorithm>
#include <cmath>

namespace kelt {
namespace {

constexpr double kJitter = 0.2;

/// The scheme and the authority: what one server is known by.
std::string HostOf(std::string_view url) {
  const size_t scheme = url.find("://");
  const size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  return std::string(url.substr(0, url.find('/', start)));
}

}  // namespace

bool RetryBackoff::Admits(std::string_view url, double now) {
  const auto found = hosts_.find(HostOf(url));
  if (found == hosts_.end()) return true;
  Host& host = found->second;
  if (now < host.notBefore) return false;
  // Should this attempt never report, the next one is let through after the same wait.
  host.notBefore = now + Wait(host.failures);
  return true;
}

void RetryBackoff::Failed(std::string_view url, double startedAt, double now) {
  Host& host = hosts_[HostOf(url)];
  if (host.failures > 0 && startedAt <= host.countedAt) return;
  ++host.failures;
  host.countedAt = now;
  host.notBefore = now + Wait(host.failures);
}

void RetryBackoff::Succeeded(std::string_view url) { hosts_.erase(HostOf(url)); }

double RetryBackoff::Wait(int failures) {
  const double nominal = std::min(kFirstWait * std::exp2(std::min(failures - 1, 16)), kLongestWait);
  // Spread above the nominal wait, and below it once that has reached the cap: never sooner than a second, never
  // longer than half a minute.
  const double low = nominal < kLongestWait ? nominal : kLongestWait * (1 - kJitter);
  const double high = std::min(nominal * (1 + kJitter), kLongestWait);
  return low + (high - low) * random_.Value();
}

}  // namespace kelt
