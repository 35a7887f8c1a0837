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

  // A renderer that moves on its own is drawn a third time, into the motion vectors, a target of their own: besides
  // the depth texture and the picture, its draw into each. One that stands still is not.
  const Ref<MeshRenderer> square = test::MakeSquare(Color::White(), {}, 4);
  float y = 0;
  const auto squareMoving = [&] { square->transform().SetPosition({0, y += 0.05f, 0}); };
  Measure(compare, {"TemporalAntialiasing, a square moving", 5, 3}, squareMoving);
  Measure(compare, {"TemporalAntialiasing, a square standing", 4, 2}, still);
  layer->antialiasingMode = PostProcessAntialiasing::None;
  volume = MakeVolume("MotionBlur");
  Measure(compare, {"MotionBlur, a square moving", 4, 3}, squareMoving);
  DestroyImmediate(volume);
  // Without an effect that follows the picture's motion, nothing draws it.
  volume = MakeVolume("Vignette");
  volume->sharedProfile->settings.front().As<Vignette>()->intensity.Override(0.4f);
  Measure(compare, {"Vignette, a square moving", 2, 1}, squareMoving);
  DestroyImmediate(volume);

  // On a screen of as many pixels as a phone's, where a frame's time is mostly its pixels', behind a lit wall that
  // covers it, so that the frame without the effect draws every pixel once too.
  Screen::SetResolution(1280, 720);
  const Ref<MeshRenderer> wall = test::MakeSquare(Color::White(), {0, 0, 5}, 60);
  wall->SetSharedMaterial(test::MakeMaterial(Color::Gray(), Shader::kLit));
  const auto runFrames = [&] {
    for (int i = 0; i < 5; ++i) {
      squareMoving();
      moving();
      FrameLoop::Step();
    }
  };
  const auto framesIn = [&](PostProcessAntialiasing mode) {
    return [&layer, &runFrames, mode] {
      layer->antialiasingMode = mode;
      runFrames();
    };
  };
  // Its cost is its passes over every pixel: the depth texture, the resolve, and here the copy as the chain's last
  // step.
  compare.Time("frames with the temporal antialiasing / without", 4, framesIn(PostProcessAntialiasing::Temporal),
               framesIn(PostProcessAntialiasing::None));
  // It reads and writes its history in half floats, through a five-tap spline, and draws the moving square's motion:
  // each of which keeps a moving picture sharp and a slow change of light from stalling, and costs more than the
  // subpixel mode's three passes over eight bits.
  compare.Time("frames with the temporal antialiasing / with the subpixel morphological", 1.8,
               framesIn(PostProcessAntialiasing::Temporal), framesIn(PostProcessAntialiasing::SubpixelMorphological));
  layer->antialiasingMode = PostProcessAntialiasing::None;
}

}  // namespace kelt::bench
