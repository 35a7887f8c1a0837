#pragma once

#include <string>
#include <vector>

#include "platform/gfx/textures/image.h"
#include "support/temp_dir.h"

namespace kelt::test {

/// An Xvfb server of its own, which DISPLAY names for this process and its children while it lives. It has no window
/// manager, so a window of the display's size covers it exactly.
class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height);
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  /// What a monitor would show now.
  Image Capture() const;
  /// Runs xdotool, whose positions count from the upper left, and gives its output. Throws when it fails.
  static std::string Xdotool(std::vector<std::string> arguments);

 private:
  TempDir folder_;
  int server_ = 0;
};

}  // namespace kelt::test
