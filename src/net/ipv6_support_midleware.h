#pragma once

#include <functional>
#include <string>

namespace kelt {

/// Lets a platform whose networks may be IPv6-only translate a server's address.
class IPv6SupportMidleware {
 public:
  struct Address {
    std::string ip;
    bool ipv6 = false;
  };

  /// The platform's hook, called on any thread. It answers an address, "&&", and "ipv4" or "ipv6".
  static std::function<std::string(const std::string& host)> GetIPv6;

  /// The host itself and IPv4, unless the hook says otherwise.
  static Address GetIPType(const std::string& serverIp);
};

}  // namespace kelt
