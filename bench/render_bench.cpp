/*
 * Measures by counts, not times, what baked animation, shadow fitting and extra cameras cost once
 * they run steadily. MakeCaster supplies the one cube that they animate, shadow or show. The last
 * benchmark measures a plain frame first, then adds one view at a time, reports what it adds to
 * that frame, and destroys it before the next view.
 */
#include "comparison.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/lighting/projector.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/screen.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/world/frame_loop.h"
#include "platform/world/layers.h"
#include "render/cameras/flat_mirror.h"
#include "render/cameras/hero_animation_camera.h"
#include "render/cameras/ui_texture_camera.h"
#include "render/character/gpu_animator.h"
#include "render/shadows/role_self_shadow_map_camera.h"
#include "render/shadows/scene_shadow_map_camera.h"
#include "render/shadows/simple_shadow_projector.h"
#include "support/test_scene.h"
#include "support/world_test.h"

namespace kelt::bench {
namespace {

struct FrameCost {
  int64_t drawCalls;
  int64_t deviceObjects;
};

// The first five frames let one-time work finish, such as creating targets. The cost is then the
// difference in the running counters across a single frame, so before has to be a copy.
FrameCost CostOfASteadyFrame() {
  for (int i = 0; i < 5; ++i) FrameLoop::Step();
  const GraphicsStats before = Graphics::stats();
  FrameLoop::Step();
  return {Graphics::stats().drawCalls - before.drawCalls,
          Graphics::stats().deviceObjectsCreated - before.deviceObjectsCreated};
}

// One cube on the layer "Hero", under a light.
Ref<SceneObject> MakeCaster() {
  // Names the layer before anything looks it up: NameToLayer below and GetMask in AddModelView
  // both ask for "Hero".
  Layers::custom = {"Hero"};
  SceneObject::Create("Sun")->SetTag("MainLight");
  const Ref<Material> material =
      test::MakeMaterialFromSource("@shader Caster\n@tag RoleShadow Character\n@fragment\nvoid main() {}");
  SceneObject& caster = test::MakeShape(Mesh::Cube(), material, {0, 2, 0})->owner();
  caster.SetLayer(Layers::NameToLayer("Hero"));
  return &caster;
}

template <class Shadow>
Ref<Shadow> AddShadowCamera(SceneObject& object, const Ref<SceneObject>& caster) {
  object.AddComponent<Camera>();
  const Ref<Shadow> shadow = object.AddComponent<Shadow>();
  shadow->followTarget = caster;
  // Limited to the caster's layer, so that the shadow camera draws the cube and not the rest of
  // the scene.
  shadow->cullingMask = Layers::Bit(caster->layer());
  shadow->shadowOn = true;
  return shadow;
}

template <class View>
void AddModelView(SceneObject& object) {
  object.AddComponent<TextureWidget>();
  const Ref<SceneObject> eye = SceneObject::Create("Camera");
  // As a child of the object, the camera goes when the benchmark destroys that object.
  eye->transform().SetParent(&object.transform());
  eye->transform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>()->cullingMask = Layers::GetMask({"Hero"});
  eye->AddComponent<View>();
}

}  // namespace

KELT_BENCH(BakedAnimation) {
  const Ref<GPUAnimator> animator = MakeCaster()->AddComponent<GPUAnimator>();
  animator->animClipInfos = {{"stand", 1, 30, true}, {"attack01", 0.5f, 30, false}};
  animator->Play("attack01");
  // One step before the counting, so that what is allocated on first use is not charged to the
  // 1,000 updates.
  test::WorldTest::Step();
  const size_t allocations = Comparison::CountAllocations([&] {
    for (int i = 0; i < 1000; ++i) animator->Update();
  });
  compare.Report("allocations in 1,000 GPUAnimator steps", allocations, 0);
}

KELT_BENCH(RoleShadowFit) {
  const Ref<SceneObject> caster = MakeCaster();
  const Ref<SceneObject> object = SceneObject::Create("Shadow");
  const auto shadow = AddShadowCamera<RoleSelfShadowMapCamera>(*object, caster);
  shadow->CollectRenderer();
  // Run only to settle the scene; its result is not needed.
  CostOfASteadyFrame();
  const auto frames = [] {
    for (int i = 0; i < 100; ++i) FrameLoop::Step();
  };
  const size_t fitting = Comparison::CountAllocations(frames);
  // The same 100 frames run again with the fit switched off, so that the difference is what the
  // fit itself allocates.
  shadow->canUpdate = false;
  // The cast comes before the subtraction because the counts are unsigned: 3 less 5 must give -2,
  // not a huge number.
  compare.Report("allocations that the fit adds to 100 frames",
                 static_cast<double>(fitting) - Comparison::CountAllocations(frames), 0);
}

KELT_BENCH(ExtraViews) {
  Screen::SetResolution(16, 16);
  const Ref<Camera> camera = test::MakeFlatCamera();
  const Ref<SceneObject> caster = MakeCaster();
  // Each draws the cube once more. The mirror's second call is its surface.
  const std::tuple<std::string, int, std::function<void(SceneObject&)>> views[] = {
      {"scene shadow", 1, [&](SceneObject& object) { AddShadowCamera<SceneShadowMapCamera>(object, caster); }},
      {"role shadow", 1,
       [&](SceneObject& object) { AddShadowCamera<RoleSelfShadowMapCamera>(object, caster)->CollectRenderer(); }},
      {"shadow projector", 1,
       [&](SceneObject& object) {
         object.AddComponent<Projector>()->material = New<Material>(Shader::kProjector);
         // A projector draws again what it falls on. Leaving out the caster's layer keeps the
         // cube's draw into the shadow as the one further call.
         object.GetComponent<Projector>()->ignoreLayers = Layers::Bit(caster->layer());
         object.AddComponent<SimpleShadowProjector>()->trfTarget = &caster->transform();
       }},
      {"mirror", 2,
       [&](SceneObject& object) {
         SceneObject& surface = test::MakeSquare(Color::White())->owner();
         surface.SetLayer(Layers::NameToLayer("Water"));
         // Tied to the object, so that the mirror's surface is destroyed with it and adds no draw
         // call to the views that follow.
         surface.transform().SetParent(&object.transform());
         surface.AddComponent<FlatMirror>()->mirrorCamera = camera;
       }},
      {"UI texture camera", 1, AddModelView<UITextureCamera>},
      {"hero camera", 1, AddModelView<HeroAnimationCamera>},
  };

  // Taken with the cube already in the scene, so that its ordinary draw cancels out and only the
  // view's own draws remain.
  const FrameCost plain = CostOfASteadyFrame();
  for (const auto& [name, drawCalls, add] : views) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    add(*object);
    const FrameCost cost = CostOfASteadyFrame();
    compare.Report(name + ": further draw calls", cost.drawCalls - plain.drawCalls, drawCalls);
    compare.Report(name + ": device objects made in a frame", cost.deviceObjects, 0);
    // A live view may hold one temporary, its picture, from frame to frame. Once the object is
    // destroyed, none may remain.
    compare.Report(name + ": temporaries held", RenderTexture::temporariesInUse(), 1);
    DestroyImmediate(object);
    compare.Report(name + ": temporaries left behind", RenderTexture::temporariesInUse(), 0);
  }
}

}  // namespace kelt::bench
