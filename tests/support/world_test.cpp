#include "support/world_test.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/base/time.h"
#include "platform/world/frame_loop.h"

namespace kelt::test {

WorldTest::WorldTest(void (*install)()) {
  BehaveAs(Platform::Windows);
  Time::Freeze();
  install();
}

WorldTest::~WorldTest() { FrameLoop::Quit(); }

void WorldTest::BehaveAs(Platform platform, std::vector<std::string> arguments) {
  Application::Configure({.platform = platform,
                          .dataPath = folder / "app",
                          .persistentDataPath = folder / "data",
                          .arguments = std::move(arguments)});
}

void WorldTest::Step(int frames, double secondsPerFrame) {
  for (int i = 0; i < frames; ++i) {
    Time::Advance(secondsPerFrame);
    FrameLoop::Step();
  }
}

void WorldTest::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrameSeconds))); }

bool WorldTest::StepUntil(const std::function<bool()>& condition, double secondsPerFrame) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Step(1, secondsPerFrame);
    std::this_thread::sleep_for(500us);
  }
  return true;
}

}  // namespace kelt::test
