/*
 * Counts the draw calls and render targets that each image effect needs in a steady frame, first
 * for effects added to the camera as components, then for effects set in a volume's profile. Both
 * benchmarks build the same empty stage and add one effect at a time. Measure reports the frame,
 * destroys the effect and only then reports what is still on loan, so that no effect counts
 * towards the next one's figures.
 */
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "comparison.h"
#include "frame_cost.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/gfx/screen.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/project.h"
#include "platform/world/frame_loop.h"
#include "render/image_effects/custom_bloom.h"
#include "render/post_process/custom_bloom.h"
#include "support/test_scene.h"

namespace kelt::bench {
namespace {

struct Budget {
  std::string name;
  int passes;
  /// Those that it draws into, and a companion camera's picture and depth texture.
  int targets;
};

// An empty scene, so that each draw call is an effect's.
Ref<Camera> MakeStage() {
  const Ref<Bundle> shaders = Bundle::LoadFromMemory(Project(KELT_SAMPLE_GAME).BuildBundle("shader/shader"));
  AssetMgr::instance().UpdateAssetInfoInCache("shader/shader", shaders, nullptr, AssetType::def, 1);
  Resourcer::WarmupShader();
  // The shader may take some frames to arrive, so both loops are stepped until it can be found.
  // The bound of 1000 keeps a load that never ends from hanging the benchmark.
  for (int frame = 0; frame < 1000 && !Resourcer::GetShader("Custom/CustomBloom"); ++frame) {
    Resourcer::Step();
    FrameLoop::Step();
  }
  Screen::SetResolution(256, 256);
  return test::MakeFlatCamera();
}

void Measure(Comparison& compare, const Budget& budget, const Ref<Object>& effect) {
  // The camera's picture and its depth texture.
  constexpr int kCamerasTargets = 2;
  // The budget leaves out the camera's own two targets, so they are added here: CustomBloom's 13
  // become a limit of 15.
  ReportSteadyFrame(compare, budget.name, MeasureSteadyFrame(), budget.passes, budget.targets + kCamerasTargets);
  DestroyImmediate(effect);
  ReportNothingOnLoan(compare, budget.name);
}

}  // namespace

KELT_BENCH(CameraEffects) {
  const Ref<Camera> camera = MakeStage();
  const Budget budgets[] = {{"GrayFlashEffect", 1, 0},    {"RadialBlurEffect", 3, 2},     {"ScreenSpaceFog", 1, 0},
                            {"ColorGradientBloom", 8, 4}, {"UIColorGradientBloom", 8, 5}, {"CustomBloom", 12, 13},
                            {"UIPartBloom", 8, 6},        {"UIDynamicGaussianBlur", 8, 3}};
  for (const Budget& budget : budgets) {
    const Ref<Component> effect = camera->owner().AddComponent(budget.name);
    // As gives null for the other effects, so only CustomBloom gets a material.
    if (const Ref<CustomBloom> bloom = effect.As<CustomBloom>()) bloom->material = New<Material>("Custom/CustomBloom");
    Measure(compare, budget, effect);
  }
}

KELT_BENCH(VolumeEffects) {
  MakeStage()->owner().AddComponent<PostProcessLayer>()->volumeLayer = -1;
  // On this screen the bloom has four levels.
  for (const Budget& budget : {Budget{"CustomFog", 2, 1}, Budget{"CustomBloom", 8, 8}}) {
    const Ref<PostProcessVolume> volume = SceneObject::Create()->AddComponent<PostProcessVolume>();
    volume->isGlobal = true;
    volume->sharedProfile = New<PostProcessProfile>();
    const auto bloom = volume->sharedProfile->AddSettings(budget.name).As<effects::CustomBloom>();
    if (bloom) bloom->intensity.Override(5);
    Measure(compare, budget, volume);
  }
}

}  // namespace kelt::bench
