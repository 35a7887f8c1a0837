/*
 * Hands out the installed window manager, or a default built on SDL at the first request. The
 * default answers to one made-up handle and turns calls on it into calls on the SDL window; other
 * handles get an empty answer or no effect. Sizes come from and go to Screen, positions from and
 * to SDL.
 */
#include "platform/host/window_manager.h"

#include <SDL.h>

#include <utility>

#include "platform/base/process.h"
#include "platform/gfx/screen.h"
#include "platform/host/window.h"

namespace kelt {
namespace {

// Knows one window, ours, which no launcher hosts. Without a display the screen stands in for it.
class DesktopWindowManager final : public WindowManager {
 public:
  std::vector<WindowHandle> TopLevelWindows() override { return {kOurs}; }
  int ProcessIdOf(WindowHandle window) override { return window == kOurs ? process::CurrentId() : 0; }
  WindowHandle ParentOf(WindowHandle /*window*/) override { return 0; }

  std::optional<WindowRect> RectOf(WindowHandle window) override {
    if (window != kOurs) return std::nullopt;
    // Stays at the origin when there is no window to ask, so our handle still gets a rectangle.
    int x = 0, y = 0;
    if (SDL_Window* shown = Shown(window)) SDL_GetWindowPosition(shown, &x, &y);
    return WindowRect{x, y, x + Screen::width(), y + Screen::height()};
  }

  void Move(WindowHandle window, int x, int y, int width, int height) override {
    if (SDL_Window* shown = Shown(window)) SDL_SetWindowPosition(shown, x, y);
    if (window == kOurs) Screen::SetResolution(width, height);
  }

  // Every frame repaints it.
  void Repaint(WindowHandle /*window*/) override {}

  void SetTopmost(WindowHandle window, bool topmost) override {
    if (SDL_Window* shown = Shown(window)) SDL_SetWindowAlwaysOnTop(shown, topmost ? SDL_TRUE : SDL_FALSE);
  }

  void BringToFront(WindowHandle window) override {
    if (SDL_Window* shown = Shown(window)) SDL_RaiseWindow(shown);
  }

 private:
  static constexpr WindowHandle kOurs = 1;

  static SDL_Window* Shown(WindowHandle window) { return window == kOurs ? Window::handle() : nullptr; }
};

std::shared_ptr<WindowManager> installed;

}  // namespace

WindowManager& WindowManager::instance() {
  if (!installed) installed = std::make_shared<DesktopWindowManager>();
  return *installed;
}

// A reference from an earlier instance() may dangle after this, since the old manager may have
// lost its last owner. Null brings the default back at the next request.
void WindowManager::Install(std::shared_ptr<WindowManager> manager) { installed = std::move(manager); }

}  // namespace kelt
