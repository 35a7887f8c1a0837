#pragma once

#include <functional>
#include <string>

namespace kelt {

/// Lets a platform whose networks may be IPv6-only translate a server's address.
class IPv6SupportMidleware {
 public:
  /// The platform's hook, called on any thread. It answers an address, "&&", and "ipv4" or "ipv6".
  static std::function<std::string(const std::string& host)> GetIPv6;

  /// The hook's IPv6 address when it has one; otherwise the host itself. The family follows from the address.
  static std::string GetIPType(const std::string& serverIp);
};

}  // namespace kelt
