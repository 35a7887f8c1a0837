#include "comparison.h"
#include "frame_cost.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/meshes/mesh.h"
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
  /// Those that it draws, and the targets that it draws into; 0 and 0 for an effect that is off.
  int passes;
  int targets;
  /// Sets the effect's parameters on a profile's settings.
  void (*configure)(PostProcessEffectSettings& settings);
};

void Measure(Comparison& compare, const Budget& budget) {
  // The scene draws its two shapes into the picture, and into the depth texture when an effect asks for it; the
  // camera then draws into a picture and a depth texture of its own.
  const bool runs = budget.passes > 0;
  const int scenePasses = runs ? 4 : 2, cameraTargets = runs ? 2 : 0;
  const Ref<PostProcessVolume> volume = SceneObject::Create()->AddComponent<PostProcessVolume>();
  volume->isGlobal = true;
  volume->sharedProfile = New<PostProcessProfile>();
  budget.configure(*volume->sharedProfile->AddSettings(budget.name.substr(0, budget.name.find(' '))));
  ReportSteadyFrame(compare, budget.name, MeasureSteadyFrame(), budget.passes + scenePasses,
                    budget.targets + cameraTargets, "passes, with the scene's");
  DestroyImmediate(volume);
  ReportNothingOnLoan(compare, budget.name);
}

}  // namespace

// A box on a floor, so that the rays and samples have something to meet.
KELT_BENCH(DepthEffects) {
  Screen::SetResolution(256, 256);
  const Ref<Camera> camera = test::MakeFlatCamera();
  camera->orthographic = false;
  camera->transform().SetPosition({0, 3, -6});
  camera->transform().LookAt({0, 0.5f, 0});
  const Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
  layer->volumeLayer = -1;
  test::MakeShape(Mesh::Quad(), test::MakeMaterial(Color::White()), {}, 40)->transform().SetEulerAngles({90, 0, 0});
  test::MakeShape(Mesh::Cube(), test::MakeMaterial(Color::White()), {0, 1, 0}, 2);

  const Budget budgets[] = {
      {"AmbientOcclusion (lowest)", 4, 2,
       [](PostProcessEffectSettings& settings) {
         auto& occlusion = static_cast<AmbientOcclusion&>(settings);
         occlusion.intensity.Override(1);
         occlusion.quality.Override(AmbientOcclusionQuality::Lowest);
       }},
      {"AmbientOcclusion (ultra)", 4, 2,
       [](PostProcessEffectSettings& settings) {
         auto& occlusion = static_cast<AmbientOcclusion&>(settings);
         occlusion.intensity.Override(1);
         occlusion.quality.Override(AmbientOcclusionQuality::Ultra);
       }},
      {"AmbientOcclusion (intensity 0)", 0, 0, [](PostProcessEffectSettings&) {}},
      {"ScreenSpaceReflections", 2, 1, [](PostProcessEffectSettings&) {}},
      {"DepthOfField (small)", 5, 3,
       [](PostProcessEffectSettings& settings) {
         static_cast<DepthOfField&>(settings).kernelSize.Override(KernelSize::Small);
       }},
      {"DepthOfField (very large)", 5, 3,
       [](PostProcessEffectSettings& settings) {
         static_cast<DepthOfField&>(settings).kernelSize.Override(KernelSize::VeryLarge);
       }},
      {"DepthOfField (switched off)", 0, 0,
       [](PostProcessEffectSettings& settings) { settings.enabled.Override(false); }},
  };
  for (const Budget& budget : budgets) Measure(compare, budget);
}

}  // namespace kelt::bench
