#pragma once

#include <functional>

namespace kelt {

/// Lets a host take over quitting.
class MyRunTime {
 public:
  /// While set, the framework's quit handlers do nothing.
  static inline bool intercept = false;
  static inline std::function<void()> QuitCB;

  /// Calls `QuitCB` and answers that the application may not quit.
  static bool DisableQuit() {
    if (const auto callback = QuitCB) callback();
    return false;
  }
  static void ClearQuitAction() { QuitCB = nullptr; }

  // Scripts call these; no platform needs them.
  static void AddQuitWait() {}
  static void RemoveQuitWait() {}
  static void SetQuitAction(const std::function<void()>& /*action*/) {}
};

}  // namespace kelt
