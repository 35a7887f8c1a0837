#include "platform/host/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/screen.h"
#include "platform/gui/input/input.h"
#include "platform/host/window_input.h"
#include "platform/world/frame_loop.h"

namespace kelt {
namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
// The screen's picture as last shown, and whether the window lost what it showed, as when it was covered.
int64_t presentedPicture = -1;
bool needsPresent = true;

void Require(bool succeeded) {
  if (succeeded) return;
  const std::string reason = SDL_GetError();
  Window::Close();
  Fail("Cannot open a window: {}", reason);
}

void SetHints() {
  // The program has its own signal handlers, and Input itself lets the first finger stand in for the mouse.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // Without a display, SDL would settle for a window that nobody can see.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
}

// A window larger than the display would be cut at its sides, and its title bar might lie out of reach.
void FitScreenToDisplay() {
  SDL_Rect room;
  if (SDL_GetDisplayUsableBounds(0, &room) != 0 || room.w < 1 || room.h < 1) return;
  const Window::Size wanted{Screen::width(), Screen::height()};
  const Window::Size fitted = Window::FitInside(wanted, {room.w, room.h});
  if (fitted != wanted) Screen::SetResolution(fitted.width, fitted.height);
}

void CreateWindowAndContext(const std::string& title) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                            Screen::height(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  Require(window != nullptr);
  context = SDL_GL_CreateContext(window);
  Require(context != nullptr);
  // The program paces the frames.
  SDL_GL_SetSwapInterval(0);
}

void FitScreenToWindow() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  Screen::SetResolution(width, height);
}

void FitWindowToScreen() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width != Screen::width() || height != Screen::height())
    SDL_SetWindowSize(window, Screen::width(), Screen::height());
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      needsPresent = true;
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      needsPresent = true;
      return FitScreenToWindow();
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Application::SetFocused(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    case SDL_WINDOWEVENT_MINIMIZED:
      return Application::SetPaused(!Application::runInBackground());
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      needsPresent = true;
      return Application::SetPaused(false);
  }
}

void CollectEvents() {
  for (SDL_Event event; Window::isOpen() && SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) Application::Quit();
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
    InjectWindowInput(event);
  }
}

// A picture that has not changed stays in the window as it is, unless the window lost it.
void Present() {
  const int64_t picture = GraphicsDevice::FinishPicture();
  if (!std::exchange(needsPresent, false) && picture == presentedPicture) return;
  presentedPicture = picture;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  GraphicsDevice::CopyScreenToWindow(width, height);
  SDL_GL_SwapWindow(window);
}

}  // namespace

Window::Size Window::FitInside(Size wanted, Size room) {
  if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
  // Whichever side is the tighter fit sets the scale; the other is rounded, and never below one pixel.
  const bool widthBinds = int64_t{wanted.width} * room.height >= int64_t{wanted.height} * room.width;
  if (widthBinds) {
    const int64_t height = (int64_t{wanted.height} * room.width + wanted.width / 2) / wanted.width;
    return {room.width, static_cast<int>(std::clamp<int64_t>(height, 1, room.height))};
  }
  const int64_t width = (int64_t{wanted.width} * room.height + wanted.height / 2) / wanted.height;
  return {static_cast<int>(std::clamp<int64_t>(width, 1, room.width)), room.height};
}

void Window::Open(const std::string& title) {
  if (isOpen()) return;
  GraphicsDevice::Close();
  SetHints();
  Require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
  FitScreenToDisplay();
  CreateWindowAndContext(title);
  GraphicsDevice::Adopt();
  needsPresent = true;

  Input::collecting().Add(&window, CollectEvents);
  Screen::resized().Add(&window, FitWindowToScreen);
  FrameLoop::On(FramePhase::Present).Add(&window, Present);
  FrameLoop::shutDown().Add(&window, Close);
}

void Window::Close() {
  Input::collecting().Remove(&window);
  Screen::resized().Remove(&window);
  FrameLoop::On(FramePhase::Present).Remove(&window);
  FrameLoop::shutDown().Remove(&window);
  if (context) {
    GraphicsDevice::Close();
    SDL_GL_DeleteContext(std::exchange(context, nullptr));
  }
  if (window) SDL_DestroyWindow(std::exchange(window, nullptr));
  SDL_Quit();
}

bool Window::isOpen() { return context != nullptr; }

SDL_Window* Window::handle() { return window; }

int Window::refreshRate() {
  // A display that leaves its rate unknown, as a virtual one may, gets the rate of most monitors.
  constexpr int kUsualRate = 60;
  if (!isOpen()) return 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return kUsualRate;
  return mode.refresh_rate;
}

}  // namespace kelt
