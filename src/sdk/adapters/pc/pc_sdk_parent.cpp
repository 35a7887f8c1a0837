#include "sdk/adapters/pc/pc_sdk_parent.h"

#include "platform/base/device.h"
#include "platform/base/json.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "sdk/adapters/pc/launch_data.h"
#include "sdk/platform_data.h"

namespace kelt {

WindowHandle PCSDKParent::GetProcessWnd() {
  WindowManager& windows = WindowManager::instance();
  for (const WindowHandle window : windows.TopLevelWindows()) {
    if (windows.ProcessIdOf(window) == process::CurrentId()) return window;
  }
  return 0;
}

std::string PCSDKParent::GetUnicode(std::string_view text) {
  std::string escaped;
  for (const char16_t unit : text::ToUtf16(text)) {
    if (unit > ' ' && unit <= '~') {
      escaped += static_cast<char>(unit);
    } else {
      escaped += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
    }
  }
  return escaped;
}

std::string PCSDKParent::GetLocalIP() {
  // Windows lists its loopback interface last; other systems list it first.
  for (const NetworkInterface& interface : Device::networkInterfaces()) {
    const bool loopback = interface.kind == NetworkInterface::Kind::Loopback;
    if (!loopback && !interface.ipv4Addresses.empty()) return interface.ipv4Addresses.front();
  }
  return "127.0.0.1";
}

std::string PCSDKParent::ServiceAddress(std::string_view path) {
  return text::TrimEnd(edition().channelUrl, "/").append(path);
}

std::string PCSDKParent::AccountMeta(const Json& account, const std::string& key) {
  return PrivacyMeta(key).value_or(MemberText(account, key == "is_adult" ? "fm" : key));
}

bool PCSDKParent::CheckOrder(const std::string& order) {
  return WarnOnFailure([&] { Json::Parse(order); });
}

}  // namespace kelt
