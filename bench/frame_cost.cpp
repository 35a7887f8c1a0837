/*
 * Measures what a frame costs once rendering has settled, as the difference between the graphics
 * counters before and after it, and reports the result beside its limits. The pooled targets are
 * not part of a FrameCost but are counted at the time of the report, so that has to come before
 * the scene changes.
 */
#include "frame_cost.h"

#include "platform/gfx/graphics.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/world/frame_loop.h"

namespace kelt::bench {

FrameCost MeasureSteadyFrame(const std::function<void()>& eachFrame) {
  constexpr int kSettlingFrames = 20;
  const auto frame = [&] {
    // Calling an empty std::function would throw, and the default argument is one.
    if (eachFrame) eachFrame();
    FrameLoop::Step();
  };
  for (int i = 0; i < kSettlingFrames; ++i) frame();
  // Has to be a copy, since the counters run on during the frame.
  const GraphicsStats before = Graphics::stats();
  frame();
  const GraphicsStats& after = Graphics::stats();
  return {after.drawCalls - before.drawCalls, after.deviceObjectsCreated - before.deviceObjectsCreated};
}

void ReportSteadyFrame(Comparison& compare, const std::string& name, const FrameCost& cost, int passLimit,
                       int targetLimit, const std::string& passes) {
  compare.Report(name + ": " + passes, static_cast<double>(cost.passes), passLimit);
  compare.Report(name + ": targets, with the camera's", RenderTexture::temporaryCount(), targetLimit);
  compare.Report(name + ": device objects made in a frame", static_cast<double>(cost.deviceObjects), 0);
}

void ReportNothingOnLoan(Comparison& compare, const std::string& name) {
  compare.Report(name + ": temporaries left behind", RenderTexture::temporariesInUse(), 0);
}

}  // namespace kelt::bench
