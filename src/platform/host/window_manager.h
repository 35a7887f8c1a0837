#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kelt {

/// Zero is no window.
using WindowHandle = intptr_t;

/// In screen pixels.
struct WindowRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int width() const { return Right - Left; }
  int height() const { return Bottom - Top; }
};

/// The desktop's windows, as far as a game inside a launcher's window needs them. A handle that names no window is
/// ignored. Main thread only.
class WindowManager {
 public:
  virtual ~WindowManager() = default;

  /// The installed one, or else one that knows only our own window.
  static WindowManager& instance();
  static void Install(std::shared_ptr<WindowManager> manager);

  virtual std::vector<WindowHandle> TopLevelWindows() = 0;
  virtual int ProcessIdOf(WindowHandle window) = 0;
  virtual WindowHandle ParentOf(WindowHandle window) = 0;
  virtual std::optional<WindowRect> RectOf(WindowHandle window) = 0;

  /// The position is relative to the parent. The window is repainted.
  virtual void Move(WindowHandle window, int x, int y, int width, int height) = 0;
  virtual void Repaint(WindowHandle window) = 0;
  virtual void SetTopmost(WindowHandle window, bool topmost) = 0;
  virtual void BringToFront(WindowHandle window) = 0;
};

}  // namespace kelt
