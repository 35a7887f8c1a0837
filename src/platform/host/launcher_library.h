#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/window_manager.h"

namespace kelt {

/// The path of a file that a launcher installs with the client: in the application's folder when it is there, and
/// otherwise beside the program.
std::string LauncherFilePath(std::string_view name);

/// The shared library through which a channel's launcher hands over the account and takes purchases.
class LauncherLibrary {
 public:
  struct Payment {
    std::string userId;
    std::string serverKey;
    std::string amount;
    std::string roleId;
    std::string productId;
    std::string orderId;
    std::string payKey;
  };

  /// Loads "lib<name>.so", with "64" after the name in a 64-bit process. Throws when it or one of its exports is
  /// missing. It is never unloaded, since it may have windows and threads of its own.
  explicit LauncherLibrary(std::string_view name);

  /// Binds the game window to the launcher. False when the library then has no engine object, which the other two need.
  bool Attach(const std::string& gameKey, int gameType, WindowHandle gameWindow);
  /// Pairs of name, "=" and value, joined by "&".
  std::optional<std::string> Parameters() const;
  void ShowPayWindow(const Payment& payment) const;

 private:
  using Text = const char*;

  bool (*init_)(Text gameKey, int gameType, WindowHandle gameWindow);
  void* (*getInterface_)();
  int (*getGameParam_)(void* engine, char* buffer, int capacity);
  bool (*showMiniPayWindow_)(void* engine, Text, Text, Text, Text, Text, Text, Text);
  void* engine_ = nullptr;
};

}  // namespace kelt
