/*
 * Counts the draw calls and targets of the antialiasing modes in a steady frame that shows one
 * white square. All cases share one camera and one layer: Measure sets the mode on the layer
 * before it measures, and settings such as fastMode stay set for the cases after them.
 */
#include "comparison.h"
#include "frame_cost.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/screen.h"
#include "platform/world/frame_loop.h"
#include "support/test_scene.h"

namespace kelt::bench {
namespace {

struct Budget {
  const char* name;
  PostProcessAntialiasing mode;
  int passes;
  /// Those it draws into, and the camera's picture.
  int targets;
};

void Measure(Comparison& compare, PostProcessLayer& layer, const Budget& budget) {
  constexpr int kCamerasTargets = 1;
  layer.antialiasingMode = budget.mode;
  FrameCost cost = MeasureSteadyFrame();
  // The square is one draw call.
  --cost.passes;
  // The subpixel mode's budget of 2 targets becomes 3 with the camera's picture.
  ReportSteadyFrame(compare, budget.name, cost, budget.passes, budget.targets + kCamerasTargets);
  ReportNothingOnLoan(compare, budget.name);
}

}  // namespace

KELT_BENCH(Antialiasing) {
  Screen::SetResolution(256, 256);
  const Ref<Camera> camera = test::MakeFlatCamera();
  // Turned by 20 degrees, so that its edges run across the pixel rows and leave steps to smooth.
  test::MakeSquare(Color::White(), {}, 6)->transform().SetEulerAngles({0, 0, 20});
  const Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
  const Budget budgets[] = {
      {"FastApproximateAntialiasing", PostProcessAntialiasing::FastApproximate, 1, 0},
      {"SubpixelMorphologicalAntialiasing", PostProcessAntialiasing::SubpixelMorphological, 3, 2},
  };
  for (const Budget& budget : budgets) Measure(compare, *layer, budget);
  // Fast mode, and the low quality below, get the same budgets as the defaults: they must not
  // change the number of passes or targets.
  layer->fastApproximateAntialiasing.fastMode = true;
  Measure(compare, *layer, {"FastApproximateAntialiasing, fast mode", PostProcessAntialiasing::FastApproximate, 1, 0});
  layer->subpixelMorphologicalAntialiasing.quality = SubpixelMorphologicalAntialiasing::Quality::Low;
  Measure(compare, *layer,
          {"SubpixelMorphologicalAntialiasing, low", PostProcessAntialiasing::SubpixelMorphological, 3, 2});
  DestroyImmediate(&camera->owner());
}

}  // namespace kelt::bench
