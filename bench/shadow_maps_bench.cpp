#include <fmt/core.h>

#include "comparison.h"
#include "platform/gfx/cameras/shadow_maps.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/screen.h"
#include "platform/world/frame_loop.h"
#include "platform/world/layers.h"
#include "support/test_scene.h"

namespace kelt::bench {
namespace {

constexpr int kBoxes = 25;

// A floor with a grid of boxes on it, seen from above at an angle, under a sun that casts soft shadows.
Ref<Light> MakeYard() {
  Screen::SetResolution(256, 256);
  const Ref<Camera> camera = test::MakeFlatCamera();
  camera->orthographic = false;
  camera->transform().SetPosition({0, 12, -16});
  camera->transform().SetEulerAngles({35, 0, 0});
  const Ref<Material> lit = test::MakeMaterial(Color::White(), Shader::kLit);
  test::MakeShape(Mesh::Cube(), lit, {0, -0.5f, 0})->transform().SetLocalScale({60, 1, 60});
  for (int i = 0; i < kBoxes; ++i) {
    test::MakeShape(Mesh::Cube(), lit, {static_cast<float>(i % 5 * 3 - 6), 0.5f, static_cast<float>(i / 5 * 3 - 6)}, 1);
  }
  const Ref<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
  sun->transform().SetEulerAngles({50, -40, 0});
  sun->shadows = LightShadows::Soft;
  return sun;
}

// Cameras that see nothing to shadow, drawn over the main one: one of the UI's, one whose mask leaves the yard out, and
// one high above it that looks at the sky. They are made disabled.
std::vector<Ref<Camera>> MakeEmptyCameras() {
  std::vector<Ref<Camera>> cameras;
  for (const int mask : {Layers::Bit(Layers::NameToLayer("UI")), Layers::Bit(Layers::NameToLayer("Water")), -1}) {
    const Ref<Camera> camera = SceneObject::Create("Empty")->AddComponent<Camera>();
    camera->cullingMask = mask;
    camera->clearFlags = CameraClearFlags::Depth;
    camera->depth = 1;
    camera->SetEnabled(false);
    cameras.push_back(camera);
  }
  cameras.back()->transform().SetPosition({0, 100, -16});
  cameras.back()->transform().SetEulerAngles({-80, 0, 0});
  return cameras;
}

// A camera over the far end of the yard, behind the main camera, that looks back at the floor there: the main camera's
// maps do not reach it.
Ref<Camera> MakeCameraBehind() {
  const Ref<Camera> camera = SceneObject::Create("Behind")->AddComponent<Camera>();
  camera->targetTexture = New<RenderTexture>(256, 256, 24);
  camera->depth = -1;
  camera->transform().SetPosition({0, 6, -20});
  camera->transform().SetEulerAngles({35, 180, 0});
  return camera;
}

void SetEnabled(const std::vector<Ref<Camera>>& cameras, bool enabled) {
  for (const Ref<Camera>& camera : cameras) camera->SetEnabled(enabled);
}

GraphicsStats StatsOfAFrame() {
  // Long enough for the pool to drop what earlier frames took.
  for (int i = 0; i < 20; ++i) FrameLoop::Step();
  const GraphicsStats before = Graphics::stats();
  FrameLoop::Step();
  GraphicsStats after = Graphics::stats();
  after.drawCalls -= before.drawCalls;
  after.deviceObjectsCreated -= before.deviceObjectsCreated;
  return after;
}

void RunFrames() {
  for (int i = 0; i < 5; ++i) FrameLoop::Step();
}

}  // namespace

KELT_BENCH(ShadowMaps) {
  const Ref<Light> sun = MakeYard();
  sun->shadows = LightShadows::None;
  const int64_t plainDraws = StatsOfAFrame().drawCalls;
  const int plainTemporaries = RenderTexture::temporaryCount();
  sun->shadows = LightShadows::Soft;

  // Each cascade draws at most every caster, the floor among them, once.
  int64_t mainCasterDraws = 0;
  for (const int cascades : {1, 2, 4}) {
    QualitySettings::shadowCascades = cascades;
    const GraphicsStats frame = StatsOfAFrame();
    mainCasterDraws = frame.drawCalls - plainDraws;
    const std::string name = fmt::format("{} cascade{}", cascades, cascades == 1 ? "" : "s");
    compare.Report(name + ": caster draws into the shadow maps", static_cast<double>(frame.drawCalls - plainDraws),
                   cascades * (kBoxes + 1));
    compare.Report(name + ": targets beside the one atlas", RenderTexture::temporaryCount() - plainTemporaries, 0);
    compare.Report(name + ": device objects made in a frame", static_cast<double>(frame.deviceObjectsCreated), 0);
    compare.Report(name + ": temporaries left on loan", RenderTexture::temporariesInUse(), 0);
  }
  // A camera that the main camera's maps do not serve gets four cascades of its own, in a depth target borrowed for the
  // frame, with texels for its 256 pixels across: 512 of them.
  const Ref<Camera> behind = MakeCameraBehind();
  sun->shadows = LightShadows::None;
  const int64_t plainWithBehind = StatsOfAFrame().drawCalls;
  sun->shadows = LightShadows::Soft;
  const GraphicsStats withBehind = StatsOfAFrame();
  compare.Report("4 cascades: caster draws into the maps of a camera behind the main one",
                 static_cast<double>(withBehind.drawCalls - plainWithBehind - mainCasterDraws), 4 * (kBoxes + 1));
  compare.Report("4 cascades and a camera behind the main one: targets beside the one atlas",
                 RenderTexture::temporaryCount() - plainTemporaries, 1);
  compare.Report("4 cascades and a camera behind the main one: device objects made in a frame",
                 static_cast<double>(withBehind.deviceObjectsCreated), 0);
  compare.Report("4 cascades and a camera behind the main one: temporaries left on loan",
                 RenderTexture::temporariesInUse(), 0);
  behind->SetEnabled(false);
  compare.Report("texels of the atlas, in millions", ShadowMaps::atlas()->width() * ShadowMaps::atlas()->height() / 1e6,
                 4.2);

  // On a screen of as many pixels as a phone's, where a frame's time is mostly its pixels'.
  Screen::SetResolution(1280, 720);
  QualitySettings::shadowCascades = 4;
  compare.Time("frames with four cascades of soft shadows / without shadows", 2.5, RunFrames, [&] {
    sun->shadows = LightShadows::None;
    RunFrames();
    sun->shadows = LightShadows::Soft;
  });
  const std::vector<Ref<Camera>> empty = MakeEmptyCameras();
  // The maps are drawn once a frame, so cameras with nothing to shadow add only their own clearing of the depth.
  compare.Time(
      "frames with four cascades of soft shadows and three more cameras / with one camera", 1.1,
      [&] {
        SetEnabled(empty, true);
        RunFrames();
      },
      [&] {
        SetEnabled(empty, false);
        RunFrames();
      });
}

}  // namespace kelt::bench
