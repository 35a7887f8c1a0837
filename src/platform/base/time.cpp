/*
 * Keeps a real clock, a wall clock and the frame values taken from the real one. `BeginFrame`
 * measures the step since the last frame and stores it scaled and unscaled, and the getters return
 * what it stored until the next call. The clocks live in atomics for use from several threads,
 * while `frame` is plain data for one thread.
 */
#include "platform/base/time.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kelt {
namespace {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;
using std::chrono::system_clock;

// Limits the scaled step before the scale applies. After a stall of two seconds at scale 1, `time`
// moves by a third of a second but `unscaledTime` by two.
constexpr double kLongestStep = 1.0 / 3;

// Sums are kept as doubles, so that steps stay exact after days of play.
struct Frame {
  double realTime = 0;
  double time = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  int count = 0;
} frame;

std::atomic<bool> frozen = false;
std::atomic<nanoseconds> frozenReal;
std::atomic<system_clock::time_point> frozenWall;
std::atomic<int64_t> advancedNanoseconds = 0;

nanoseconds SinceStart() {
  // The first call sets the zero point of the clock.
  static const steady_clock::time_point start = steady_clock::now();
  return steady_clock::now() - start;
}

// Makes that first call during start-up; otherwise the clock would count from whenever it was
// first asked.
[[maybe_unused]] const nanoseconds kStartsTheClock = SinceStart();

}  // namespace

float Time::time() { return static_cast<float>(frame.time); }
float Time::deltaTime() { return frame.deltaTime; }
float Time::unscaledTime() { return static_cast<float>(frame.unscaledTime); }
float Time::unscaledDeltaTime() { return frame.unscaledDeltaTime; }
int Time::frameCount() { return frame.count; }
float Time::timeScale() { return frame.timeScale; }

void Time::SetTimeScale(float scale) {
  // Infinity and NaN leave the scale as it was; a negative scale becomes 0, which stops scaled
  // time.
  if (std::isfinite(scale)) frame.timeScale = std::max(scale, 0.0f);
}

double Time::realtimeSinceStartup() {
  const nanoseconds elapsed = (frozen ? frozenReal.load() : SinceStart()) + nanoseconds(advancedNanoseconds);
  return std::chrono::duration<double>(elapsed).count();
}

system_clock::time_point Time::WallClock() {
  return (frozen ? frozenWall.load() : system_clock::now()) + nanoseconds(advancedNanoseconds);
}

void Time::BeginFrame() {
  const double now = realtimeSinceStartup();
  const double step = now - frame.realTime;
  const double scaledStep = std::min(step, kLongestStep) * frame.timeScale;
  frame.realTime = now;
  frame.time += scaledStep;
  frame.unscaledTime += step;
  frame.deltaTime = static_cast<float>(scaledStep);
  frame.unscaledDeltaTime = static_cast<float>(step);
  ++frame.count;
}

void Time::Freeze() {
  if (frozen) return;
  // Both values must be stored before the flag is set, because a thread that sees the flag reads
  // them at once.
  frozenReal = SinceStart();
  frozenWall = system_clock::now();
  frozen = true;
  // The next step is then exactly what `Advance` adds.
  frame.realTime = realtimeSinceStartup();
}

// Negative seconds count as 0, so the clocks are not moved back.
void Time::Advance(double seconds) { advancedNanoseconds += std::llround(std::max(seconds, 0.0) * 1e9); }

}  // namespace kelt
