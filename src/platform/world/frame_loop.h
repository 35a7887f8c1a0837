#pragma once

#include "platform/base/event.h"

namespace kelt {

/// Where the layers above the world take their turn. A frame runs, in this order:
///   clock, Input, Poll, start hooks, updates, delayed calls and tasks, Animate, late updates, Layout, Draw, Overlay,
///   end-of-frame tasks, Present, pending destructions.
enum class FramePhase {
  Input,    ///< read devices, raise input events
  Poll,     ///< collect what workers and sockets have finished
  Animate,  ///< animators, tweens, particles
  Layout,   ///< UI geometry, sound positions: whatever needs the frame's final transforms
  Draw,     ///< cameras
  Overlay,  ///< the immediate-mode GUI
  Present,  ///< show the picture
};

/// The frame.
class FrameLoop {
 public:
  static Event<>& On(FramePhase phase);

  /// Runs one frame. It does not wait: the program paces the frames.
  static void Step();

  /// Ends the application: quit hooks, then the destruction of every object, then `shutDown`.
  static void Quit();
  /// Raised last of all, for closing devices.
  static Event<>& shutDown();
};

}  // namespace kelt
