#pragma once

#include <string_view>

namespace kelt {

enum class Reachability { NotReachable, CarrierNetwork, LocalNetwork };

/// What the machine's network interfaces say of its network: none, when no interface but the loopback is up with an
/// address that reaches beyond its link and there is no default route; a carrier network, when only a mobile data
/// interface has one; a local network (wireless or wired) otherwise.
class NetworkReachability {
 public:
  /// The last reading, refreshed in the background once it is a second old, so that asking never waits. The first
  /// call reads at once. Any thread.
  static Reachability Current();
  /// Reads the interfaces now.
  static Reachability Measure();
  /// The kind of network an interface of that name is on.
  static Reachability OfInterface(std::string_view name);
};

}  // namespace kelt
