#pragma once

#include <cstdint>

#include "platform/gfx/graphics.h"

namespace kelt {

/// The OpenGL ES 3.0 context, which belongs to the main thread: a window's, or else one without any surface.
class GraphicsDevice {
 public:
  /// Opens the surfaceless context unless there is a context already. False, with one logged error, when it cannot.
  static bool Open();
  /// Uses the context that the caller has made current. The caller destroys it, after `Close`.
  static void Adopt();
  /// Every device object is gone after this; assets make theirs again when a device is next open.
  static void Close();

  static bool isOpen() { return generation() != 0; }
  /// Differs for each opening, and is 0 while closed.
  static uint16_t generation();
  static bool canDrawHalfFloats();
  static GraphicsStats& stats();

  /// Hands the frame's commands to the GPU, and waits until the frame before this one has been drawn: the CPU runs at
  /// most one frame ahead, as a swap chain would hold it, rather than queueing pictures faster than they can be drawn.
  static void EndFrame();
  /// Draws what the frame left waiting. The number that it returns differs from the last one when some picture, the
  /// screen's among them, may have changed since.
  static int64_t FinishPicture();
  /// Stretches the screen's picture over the window's own framebuffer, which has that size.
  static void CopyScreenToWindow(int width, int height);
};

}  // namespace kelt
