#pragma once

#include <string>

struct SDL_Window;

namespace kelt {

/// The desktop window. It shows the screen's picture at the end of each frame, keeps the screen at its own size, and
/// passes the player's input on to Input. Closing it asks the application to quit.
class Window {
 public:
  struct Size {
    int width;
    int height;
    bool operator==(const Size&) const = default;
  };

  /// `wanted` itself when it fits in `room`; otherwise the largest size of the same shape that does.
  static Size FitInside(Size wanted, Size room);

  /// At the screen's size, shrunk to fit the display, which then resizes the screen.
  /// Call it before anything is drawn. Throws, with the reason, when there is no display or it
  /// offers no OpenGL ES 3.0.
  static void Open(const std::string& title);
  /// The end of the application does this.
  static void Close();
  static bool isOpen();
  /// How many pictures a second the display that shows the window takes: what it reports, or else 60. Zero while the
  /// window is closed.
  static int refreshRate();
  /// For the rest of the host. Null while the window is closed.
  static SDL_Window* handle();
};

}  // namespace kelt
