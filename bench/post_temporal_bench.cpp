#include <functional>

#include "comparison.h"
#include "frame_cost.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/gfx/screen.h"
#include "platform/world/frame_loop.h"
#include "support/test_scene.h"

namespace kelt::bench {
namespace {

struct Budget {
  std::string name;
  int passes;
  /// Temporaries that it draws into, and the camera's picture and depth texture where it needs them.
  int targets;
};

// The effects that keep something from frame to frame must keep it, not make it again: a steady frame makes no device
// object, and gives back every temporary it takes.
void Measure(Comparison& compare, const Budget& budget, const std::function<void()>& eachFrame) {
  ReportSteadyFrame(compare, budget.name, MeasureSteadyFrame(eachFrame), budget.passes, budget.targets);
  ReportNothingOnLoan(compare, budget.name);
}

Ref<PostProcessVolume> MakeVolume(std::string_view effect) {
  const Ref<PostProcessVolume> volume = SceneObject::Create()->AddComponent<PostProcessVolume>();
  volume->isGlobal = true;
  volume->sharedProfile = New<PostProcessProfile>();
  volume->sharedProfile->AddSettings(effect)->enabled.Override(true);
  return volume;
}

}  // namespace

KELT_BENCH(TemporalEffects) {
  Screen::SetResolution(256, 256);
  // An empty scene, so that each draw call is an effect's.
  const Ref<Camera> camera = test::MakeFlatCamera();
  const Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
  layer->volumeLayer = -1;
  const auto still = [] {};
  float x = 0;
  const auto moving = [&] { camera->transform().SetPosition({x += 0.1f, 0, -10}); };

  // The picture and two targets of one pixel row and one small square for the histogram; the final pass draws into
  // the screen.
  Ref<PostProcessVolume> volume = MakeVolume("AutoExposure");
  Measure(compare, {"AutoExposure", 4, 3}, still);
  DestroyImmediate(volume);

  volume = MakeVolume("MotionBlur");
  Measure(compare, {"MotionBlur, moving", 1, 2}, moving);
  // The layer copies the picture as it is.
  Measure(compare, {"MotionBlur, still", 1, 2}, still);
  DestroyImmediate(volume);

  // The resolve draws into the history, which the camera's target cannot be: as the last step it is copied there.
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  Measure(compare, {"TemporalAntialiasing, still", 2, 2}, still);
  Measure(compare, {"TemporalAntialiasing, moving", 2, 2}, moving);
  // Before another step, that step reads the history where it is: the resolve is the one pass of its own.
  volume = MakeVolume("Vignette");
  volume->sharedProfile->settings.front().As<Vignette>()->intensity.Override(0.4f);
  Measure(compare, {"TemporalAntialiasing, then the final pass", 2, 2}, moving);
  DestroyImmediate(volume);
  layer->antialiasingMode = PostProcessAntialiasing::None;
}

}  // namespace kelt::bench
