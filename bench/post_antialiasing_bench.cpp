#include "comparison.h"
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
  // Long enough for the pool to drop the former mode's targets.
  for (int i = 0; i < 20; ++i) FrameLoop::Step();
  const GraphicsStats before = Graphics::stats();
  FrameLoop::Step();
  const GraphicsStats& after = Graphics::stats();
  const std::string name = budget.name;
  // The square is one draw call.
  compare.Report(name + ": passes", static_cast<double>(after.drawCalls - before.drawCalls - 1), budget.passes);
  compare.Report(name + ": targets, with the camera's", RenderTexture::temporaryCount(),
                 budget.targets + kCamerasTargets);
  compare.Report(name + ": device objects made in a frame",
                 static_cast<double>(after.deviceObjectsCreated - before.deviceObjectsCreated), 0);
  compare.Report(name + ": temporaries left behind", RenderTexture::temporariesInUse(), 0);
}

}  // namespace

KELT_BENCH(Antialiasing) {
  Screen::SetResolution(256, 256);
  const Ref<Camera> camera = test::MakeFlatCamera();
  test::MakeSquare(Color::White(), {}, 6)->transform().SetEulerAngles({0, 0, 20});
  const Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
  const Budget budgets[] = {
      {"FastApproximateAntialiasing", PostProcessAntialiasing::FastApproximate, 1, 0},
      {"SubpixelMorphologicalAntialiasing", PostProcessAntialiasing::SubpixelMorphological, 3, 2},
  };
  for (const Budget& budget : budgets) Measure(compare, *layer, budget);
  layer->fastApproximateAntialiasing.fastMode = true;
  Measure(compare, *layer, {"FastApproximateAntialiasing, fast mode", PostProcessAntialiasing::FastApproximate, 1, 0});
  layer->subpixelMorphologicalAntialiasing.quality = SubpixelMorphologicalAntialiasing::Quality::Low;
  Measure(compare, *layer,
          {"SubpixelMorphologicalAntialiasing, low", PostProcessAntialiasing::SubpixelMorphological, 3, 2});
  DestroyImmediate(&camera->owner());
}

}  // namespace kelt::bench
