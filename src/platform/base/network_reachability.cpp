#include "platform/base/network_reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace kelt {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRefreshAfter = std::chrono::seconds(1);

// The names that mobile data interfaces go by on phones and modems.
constexpr std::array<std::string_view, 6> kCarrierPrefixes = {"rmnet", "wwan", "ccmni", "pdp", "rmnet_data", "ppp"};

bool HasDefaultRoute() {
  std::ifstream routes("/proc/net/route");
  std::string name, destination, rest;
  std::getline(routes, rest);  // The heading.
  while (routes >> name >> destination && std::getline(routes, rest)) {
    if (destination == "00000000" && name != "lo") return true;
  }
  return false;
}

// An address that the system gives itself on any link reaches no network: IPv4 169.254/16 and IPv6 fe80::/10.
bool IsRoutable(const sockaddr& address) {
  if (address.sa_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    return (ntohl(v4.sin_addr.s_addr) >> 16) != 0xA9FE;
  }
  if (address.sa_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&v6.sin6_addr);
  }
  return false;
}

// Shared with the worker that refreshes it, which may outlive every caller.
struct Reading {
  std::atomic<Reachability> value = Reachability::NotReachable;
  std::atomic<Clock::rep> readAt = 0;
  std::atomic<bool> refreshing = false;
};

std::shared_ptr<Reading> TheReading() {
  static const auto reading = [] {
    auto first = std::make_shared<Reading>();
    first->value = NetworkReachability::Measure();
    first->readAt = Clock::now().time_since_epoch().count();
    return first;
  }();
  return reading;
}

}  // namespace

Reachability NetworkReachability::OfInterface(std::string_view name) {
  const bool carrier =
      std::ranges::any_of(kCarrierPrefixes, [&](std::string_view prefix) { return name.starts_with(prefix); });
  return carrier ? Reachability::CarrierNetwork : Reachability::LocalNetwork;
}

Reachability NetworkReachability::Measure() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return HasDefaultRoute() ? Reachability::LocalNetwork : Reachability::NotReachable;
  Reachability best = Reachability::NotReachable;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    if (!up || (entry->ifa_flags & IFF_LOOPBACK) || !entry->ifa_addr || !entry->ifa_name) continue;
    if (!IsRoutable(*entry->ifa_addr)) continue;
    best = std::max(best, OfInterface(entry->ifa_name));
  }
  freeifaddrs(list);
  if (best == Reachability::NotReachable && HasDefaultRoute()) best = Reachability::LocalNetwork;
  return best;
}

Reachability NetworkReachability::Current() {
  const std::shared_ptr<Reading> reading = TheReading();
  const Clock::time_point readAt{Clock::duration(reading->readAt.load())};
  if (Clock::now() - readAt >= kRefreshAfter && !reading->refreshing.exchange(true)) {
    std::thread([reading] {
      reading->value = Measure();
      reading->readAt = Clock::now().time_since_epoch().count();
      reading->refreshing = false;
    }).detach();
  }
  return reading->value;
}

}  // namespace kelt
