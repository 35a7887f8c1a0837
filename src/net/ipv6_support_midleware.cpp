/*
 * Asks the platform's hook for an address and falls back on the given host for any other answer.
 */
#include "net/ipv6_support_midleware.h"

#include "app/logger.h"
#include "platform/base/text.h"

namespace kelt {

std::function<std::string(const std::string&)> IPv6SupportMidleware::GetIPv6 = [](const std::string& host) {
  return host + "&&ipv4";
};

std::string IPv6SupportMidleware::GetIPType(const std::string& serverIp) {
  // An empty hook throws as well, and so also ends in the fallback.
  try {
    const std::vector<std::string> answer = text::Split(GetIPv6(serverIp), "&&");
    if (answer.size() >= 2 && answer[1] == "ipv6" && !answer[0].empty()) return answer[0];
  } catch (const std::exception& exception) {
    Logger::LogError("GetIPv6 error:{}", exception.what());
  }
  return serverIp;
}

}  // namespace kelt
