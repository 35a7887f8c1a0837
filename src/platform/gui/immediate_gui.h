#pragma once

#include <string>
#include <string_view>

#include "platform/base/math/geometry.h"

namespace kelt {

/// A component that also derives from this has `OnGUI` called once a frame while it is enabled.
class ImmediateGuiHandler {
 public:
  virtual void OnGUI() = 0;

 protected:
  ~ImmediateGuiHandler() = default;
};

/// Controls for debug overlays, drawn and polled by one call each, over everything else. They work only inside `OnGUI`.
/// Rectangles are screen pixels from the upper left corner.
class ImmediateGui {
 public:
  static void Label(Rect area, std::string_view text);
  /// True in the frame in which it is clicked.
  static bool Button(Rect area, std::string_view text);
  /// Returns the text as the player has edited it.
  static std::string TextField(Rect area, std::string_view text);

  /// The same, each below the one before, from the upper left corner.
  static void LayoutLabel(std::string_view text);
  static bool LayoutButton(std::string_view text);
  static std::string LayoutTextField(std::string_view text);

  /// While off, controls are greyed and ignore input. Each `OnGUI` begins with it on.
  static bool enabled();
  static void SetEnabled(bool enabled);

  /// Gives the GUI pass its place in the frame. `InstallGui` calls this.
  static void Install();
};

}  // namespace kelt
