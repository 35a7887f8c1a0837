#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/application.h"
#include "platform/boot/platform.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelt::test {

/// An installed platform with an empty world, a frozen clock and folders of its own. It quits at the end of the test.
class WorldTest : public ::testing::Test {
 public:
  static constexpr double kFrameSeconds = 1.0 / 30;

  /// Moves the clock on and runs a frame, `frames` times.
  static void Step(int frames = 1, double secondsPerFrame = kFrameSeconds);
  static void StepSeconds(double seconds);
  /// Steps until the condition holds, giving workers and sockets time; false after 30 real seconds. While it waits for
  /// those, the clock races ahead unless `secondsPerFrame` is small.
  [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition, double secondsPerFrame = 0.001);

 protected:
  explicit WorldTest(void (*install)() = InstallPlatform);
  ~WorldTest() override;

  /// Configures the application again, with the same folders.
  void BehaveAs(Platform platform, std::vector<std::string> arguments = {"kelt"});

  /// Holds the application's data folder, "app", and its persistent one, "data".
  TempDir folder;
  LogCapture log;
};

}  // namespace kelt::test
