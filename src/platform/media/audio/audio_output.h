#pragma once

#include <span>

#include "platform/base/event.h"

namespace kelt {

/// Where all sound goes. It opens with the first sound.
///
/// When headless, or without a sound device, it mixes into memory in step with the frames, so that sounds still take
/// their time and end.
class AudioOutput {
 public:
  /// Of what is mixed into memory.
  static constexpr int kRate = 44'100;

  /// Does nothing when the output is open, or has been closed.
  static void Open();
  static void Close();

  /// Mixes the next stretch of time, unless a device is doing so.
  static void Mix(float seconds);
  /// Raised with what was mixed into memory: left and right in turn, from -1 to 1.
  static Event<std::span<const float>>& mixed();

  /// Holds every sound where it is.
  static void SetPaused(bool paused);
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace kelt
