#pragma once

#include <string>
#include <vector>

namespace kelt {

struct DeviceFacts {
  std::string model;
  std::string name;
  /// The same at every start on one machine. It does not reveal the system's own identifier.
  std::string uniqueIdentifier;
  std::string operatingSystem;
  std::string processorType;
  int processorCount = 1;
  int systemMemoryMegabytes = 0;
};

struct NetworkInterface {
  enum class Kind { Loopback, Ethernet, Wireless, Other };

  std::string name;
  Kind kind = Kind::Other;
  bool up = false;
  /// Twelve upper-case hexadecimal digits, or empty.
  std::string physicalAddress;
  /// Dotted text.
  std::vector<std::string> ipv4Addresses;
};

/// The machine that the client runs on. A host that knows better, or a test, may replace what the system reports.
class Device {
 public:
  static DeviceFacts facts();
  static void SetFacts(DeviceFacts facts);

  /// In the system's order.
  static std::vector<NetworkInterface> networkInterfaces();
  static void SetNetworkInterfaces(std::vector<NetworkInterface> interfaces);

  /// From 0 to 1; -1 without a battery.
  static float batteryLevel();
  static void SetBatteryLevel(float level);

  /// Run-time permissions, by their Android names. A desktop has them all, and gives back a revoked one when asked.
  static bool HasPermission(const std::string& name);
  static void RequestPermission(const std::string& name);
  static void RevokePermission(const std::string& name);
};

}  // namespace kelt
