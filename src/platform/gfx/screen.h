#pragma once

#include <string>

#include "platform/base/math/geometry.h"
#include "platform/reflect/ref.h"

namespace kelt {

template <class... Args>
class Event;
class RenderTexture;
struct Image;

/// The picture that the player sees, in pixels from the lower left. It is drawn off screen and shown by the window, if
/// there is one.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1334;
  static constexpr int kDefaultHeight = 750;

  static int width();
  static int height();
  /// Raises `resized` when the size changes; a window follows it. An impossible size is a logged error.
  static void SetResolution(int width, int height);
  static Event<>& resized();

  /// The part that no notch or rounded corner covers: all of the screen, until the host says otherwise. A change of
  /// size forgets it.
  static Rect safeArea();
  static void SetSafeArea(Rect area);

  /// Where cameras without a target draw.
  static Ref<RenderTexture> target();
  /// What has been drawn so far; between frames, the last picture. It is opaque.
  static Image Capture();
  /// Writes `Capture()` as a PNG file. Throws when it cannot.
  static void SaveScreenshot(const std::string& path);
};

}  // namespace kelt
