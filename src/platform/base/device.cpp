/*
 * Describes the machine from system files and calls, unless a caller has supplied its own answers.
 * One mutex guards all the shared state, and each public method holds it for its whole run, so the
 * helpers must not call back into those methods. Facts are read once and kept, while interfaces
 * and battery level are read anew on each call until they are replaced. Permissions are stored as
 * a set of revoked names, so an unknown name counts as granted.
 */
#include "platform/base/device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

std::mutex mutex;
std::optional<DeviceFacts> knownFacts;
std::optional<std::vector<NetworkInterface>> givenInterfaces;
std::optional<float> givenBatteryLevel;
std::set<std::string> revokedPermissions;

// Both an Error while reading and a blank file lead to the fallback.
std::string SystemFileOr(std::string_view path, std::string fallback) {
  try {
    std::string content = text::Trim(files::ReadText(path));
    return content.empty() ? fallback : content;
  } catch (const Error&) {
    return fallback;
  }
}

DeviceFacts ReadFacts() {
  utsname system{};
  uname(&system);
  // Without a machine-id the identifier is derived from the host name, and changes with it. Memory
  // is multiplied out before the shift: 4194304 pages of 4096 bytes give 16384 megabytes.
  return {
      .model = SystemFileOr("/sys/class/dmi/id/product_name", "PC"),
      .name = system.nodename,
      .uniqueIdentifier = crypto::Md5Hex("kelt:" + SystemFileOr("/etc/machine-id", system.nodename)),
      .operatingSystem = fmt::format("{} {}", system.sysname, system.release),
      .processorType = system.machine,
      .processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)),
      .systemMemoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20),
  };
}

// The family tells which structure the address really is. Other families, IPv6 among them, are
// ignored.
void AddAddress(NetworkInterface& interface, const sockaddr& address) {
  if (address.sa_family == AF_INET) {
    char dotted[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, dotted, sizeof dotted);
    interface.ipv4Addresses.emplace_back(dotted);
  } else if (address.sa_family == AF_PACKET) {
    const auto& link = reinterpret_cast<const sockaddr_ll&>(address);
    // Loopback has a link entry too, but with another hardware type. Leaving here preserves its
    // kind and keeps its physical address empty.
    if (link.sll_hatype != ARPHRD_ETHER) return;
    interface.physicalAddress = text::ToUpper(crypto::ToHex({link.sll_addr, 6}));
    // Wireless cards report Ethernet hardware as well, so the folder has to tell them apart.
    const bool wireless = files::IsFolder("/sys/class/net/" + interface.name + "/wireless");
    interface.kind = wireless ? NetworkInterface::Kind::Wireless : NetworkInterface::Kind::Ethernet;
  }
}

std::vector<NetworkInterface> ReadInterfaces() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return {};
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);

  std::vector<NetworkInterface> interfaces;
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    // The system lists one entry per address, so an interface can appear several times. Entries
    // are merged by name, in order of first appearance.
    auto interface = std::ranges::find(interfaces, entry->ifa_name, &NetworkInterface::name);
    // Inserting may move the elements, so the iterator is taken afresh from the result.
    if (interface == interfaces.end()) interface = interfaces.insert(interface, {.name = entry->ifa_name});
    interface->up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    if (entry->ifa_flags & IFF_LOOPBACK) interface->kind = NetworkInterface::Kind::Loopback;
    // An entry may come without an address, yet its name and flags still count.
    if (entry->ifa_addr) AddAddress(*interface, *entry->ifa_addr);
  }
  return interfaces;
}

}  // namespace

DeviceFacts Device::facts() {
  const std::lock_guard lock(mutex);
  // Supplied facts fill the same slot, so once they are set the system is not asked.
  if (!knownFacts) knownFacts = ReadFacts();
  return *knownFacts;
}

void Device::SetFacts(DeviceFacts facts) {
  const std::lock_guard lock(mutex);
  knownFacts = std::move(facts);
}

std::vector<NetworkInterface> Device::networkInterfaces() {
  const std::lock_guard lock(mutex);
  // A supplied empty list still replaces the system's, since the optional then holds a value.
  return givenInterfaces ? *givenInterfaces : ReadInterfaces();
}

void Device::SetNetworkInterfaces(std::vector<NetworkInterface> interfaces) {
  const std::lock_guard lock(mutex);
  givenInterfaces = std::move(interfaces);
}

float Device::batteryLevel() {
  const std::lock_guard lock(mutex);
  if (givenBatteryLevel) return *givenBatteryLevel;
  // The file holds a percentage, so 87 becomes 0.87.
  const std::optional<float> percent = text::ParseFloat(SystemFileOr("/sys/class/power_supply/BAT0/capacity", ""));
  return percent ? *percent / 100 : -1;
}

void Device::SetBatteryLevel(float level) {
  const std::lock_guard lock(mutex);
  givenBatteryLevel = level;
}

bool Device::HasPermission(const std::string& name) {
  const std::lock_guard lock(mutex);
  return !revokedPermissions.contains(name);
}

void Device::RequestPermission(const std::string& name) {
  const std::lock_guard lock(mutex);
  revokedPermissions.erase(name);
}

void Device::RevokePermission(const std::string& name) {
  const std::lock_guard lock(mutex);
  revokedPermissions.insert(name);
}

}  // namespace kelt
