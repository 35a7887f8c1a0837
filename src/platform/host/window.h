#pragma once

#include <string>

struct SDL_Window;

namespace kelt {

/// The desktop window. It shows the screen's picture at the end of each frame, keeps the screen at its own size, and
/// passes the player's input on to Input. Closing it asks the application to quit.
class Window {
 public:
  /// At the screen's size. Call it before anything is drawn. Throws, with the reason, when there is no display or it
  /// offers no OpenGL ES 3.0.
  static void Open(const std::string& title);
  /// The end of the application does this.
  static void Close();
  static bool isOpen();
  /// For the rest of the host. Null while the window is closed.
  static SDL_Window* handle();
};

}  // namespace kelt
