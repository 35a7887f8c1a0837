#pragma once

#include <string>
#include <string_view>

#include "platform/host/window_manager.h"
#include "sdk/sdk_parent.h"

namespace kelt {

class Json;

/// The base of the adapters of Windows editions. A channel's launcher starts the client, passes it the account and
/// often hosts its window. Launch data holds tokens: none of it may reach the log.
class PCSDKParent : public SDKParent {
 public:
  static constexpr const char* ZORB_WND_CLASSNAME = "zinvarwan";
  /// The game's window, once an adapter has looked for it.
  static inline WindowHandle zorbHWnd = 0;

  /// The first top-level window of this process, or zero.
  static WindowHandle GetProcessWnd();
  /// Writes each UTF-16 unit outside visible ASCII as "\uxxxx".
  static std::string GetUnicode(std::string_view text);
  /// The machine's first IPv4 address.
  static std::string GetLocalIP();

  bool AnswersPurchases() const override { return false; }

 protected:
  /// The edition's `channelUrl`, followed by `path`.
  static std::string ServiceAddress(std::string_view path);
  /// The usual metadata: the privacy answers, "is_adult", and otherwise the account's member of that name.
  static std::string AccountMeta(const Json& account, const std::string& key);
  /// False, with a warning, for an order that is not JSON.
  static bool CheckOrder(const std::string& order);
};

}  // namespace kelt
