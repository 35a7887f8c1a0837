#pragma once

#include <chrono>

namespace kelt {

/// The clocks. Frame values change once a frame and belong to the main thread; the real and wall clocks serve any
/// thread. All times are seconds.
class Time {
 public:
  /// Scaled time of the current frame, and its step from the last one. A step covers at most a third of a second.
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static int frameCount();

  static float timeScale();
  static void SetTimeScale(float scale);

  /// The real clock: monotonic, counted from the start of the process.
  static double realtimeSinceStartup();
  static std::chrono::system_clock::time_point WallClock();

  /// Starts a frame: takes the frame values from the real clock. The frame loop calls this.
  static void BeginFrame();

  /// Stops the real and wall clocks; from then on only `Advance` moves them.
  static void Freeze();
  /// Moves the real and wall clocks forward, frozen or not.
  static void Advance(double seconds);
};

}  // namespace kelt
