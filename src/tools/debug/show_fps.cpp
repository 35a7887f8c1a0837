/*
 * Counts frames over real time and shows the resulting rate until the next measurement is done.
 */
#include "tools/debug/show_fps.h"

#include "platform/base/profiler.h"
#include "platform/base/text.h"
#include "platform/base/time.h"

namespace kelt {

std::string ShowFPS::getAvgFps() const { return text::FormatValue(avgFPS, "F2"); }

std::string ShowFPS::text() const {
  return text::Format("FPS:{0},avgFPS:{1},Mem:{2}kb",
                      {text::FormatValue(currFPS, "F2"), getAvgFps(), Profiler::usedHeapSize() / 1024});
}

void ShowFPS::Start() {
  lastInterval = Time::realtimeSinceStartup();
  frames = 0;
}

void ShowFPS::Update() {
  ++frames;
  const double now = Time::realtimeSinceStartup();
  if (now <= lastInterval + updateInterval) return;
  // Divides by the time that really passed, which is longer than `updateInterval`.
  currFPS = static_cast<float>(frames / (now - lastInterval));
  totalFPS += currFPS;
  // Weighs measurements equally, whatever their length: 60 and then 30 average to 45.
  avgFPS = totalFPS / static_cast<float>(++totalFrames);
  frames = 0;
  lastInterval = now;
}

void ShowFPS::OnGUI() { ImmediateGui::LayoutLabel(text()); }

}  // namespace kelt
