/*
 * Checks that rendering pays only for what is in view or has changed, and that steady frames
 * create nothing new. Each benchmark makes a tiny view and a field of cubes, steps frames, and
 * compares times or counters. The counters run on from frame to frame, so a figure is usually the
 * difference around the frames in question.
 */
#include <algorithm>
#include <random>

#include "comparison.h"
#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gfx/renderers/static_batching.h"
#include "platform/gfx/screen.h"
#include "platform/world/frame_loop.h"
#include "support/test_scene.h"

namespace kelt::bench {
namespace {

// Cubes on a square grid of 100 x 100, in no order. The flat camera sees the 10 x 10 in the middle.
Ref<SceneObject> MakeField(const std::vector<Ref<Material>>& materials, bool inView) {
  std::vector<Vector3> places;
  // Centres run from -49.5 to 49.5, a hundred on each axis. Those nearer than 5 to the middle on
  // both axes run from -4.5 to 4.5, ten by ten, so `inView` picks these 100 cubes and its opposite
  // the other 9,900. Steps of a half are exact in float, so the counts are too.
  for (float x = -49.5f; x < 50; ++x) {
    for (float y = -49.5f; y < 50; ++y) {
      if ((std::abs(x) < 5 && std::abs(y) < 5) == inView) places.push_back({x, y, 0});
    }
  }
  // The constant seed gives the same order in every run.
  std::ranges::shuffle(places, std::mt19937(1));
  const Ref<SceneObject> field = SceneObject::Create("Field");
  for (size_t i = 0; i < places.size(); ++i) {
    // Materials are dealt out in turn, 50 cubes each for two of them in view. The list must not be
    // empty, or the remainder would divide by zero.
    test::MakeShape(Mesh::Cube(), materials[i % materials.size()], places[i], 0.5f)
        ->transform()
        .SetParent(&field->transform());
  }
  return field;
}

// On a tiny screen the time is the processor's, not the rasteriser's.
Ref<Camera> MakeTinyView() {
  Screen::SetResolution(16, 16);
  return test::MakeFlatCamera();
}

// StillFrames and SteadyImageEffects name this count of 50 in their figures, so it has to change
// together with them.
void RunFrames() {
  for (int i = 0; i < 50; ++i) FrameLoop::Step();
}

// Takes a target of half the size for every image it renders, so three of them on a camera give
// the pool steady work.
struct Blur : Component, ImageHook {
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
    const ScopedTarget half(source->width() / 2, source->height() / 2, 0, RenderTextureFormat::ARGBHalf);
    Graphics::Blit(source, half);
    Graphics::Blit(half, destination);
  }
};

}  // namespace

KELT_BENCH(Culling) {
  MakeTinyView();
  MakeField({Material::Default()}, true);
  // Timed before the 9,900 cubes out of view exist, as the field is not removed again.
  const double alone = Comparison::Seconds(RunFrames);
  MakeField({Material::Default()}, false);
  compare.Report("a frame with 100 of 10,000 renderers in view / with those 100 alone",
                 Comparison::Seconds(RunFrames) / alone, 3);
}

KELT_BENCH(StillFrames) {
  MakeTinyView();
  MakeField({test::MakeMaterial(Color::Red()), test::MakeMaterial(Color::Blue())}, true);
  // The switch is static, so each action sets it anew before its frames; Time runs the two in
  // turn.
  const auto framesKeeping = [](bool keep) {
    return [keep] {
      Pipeline::keepsPictures = keep;
      RunFrames();
    };
  };
  // Drawing without keeping first gets the new field's one-time work done before the count starts.
  framesKeeping(false)();
  const int64_t kept = Graphics::stats().picturesKept;
  framesKeeping(true)();
  // The counter should rise by one for each of the 50 frames; a rise of 48 would report 2.
  compare.Report("still frames drawn again, of 50", 50 - static_cast<double>(Graphics::stats().picturesKept - kept), 0);
  compare.Time("still frames that keep their picture / that draw it again", 0.5, framesKeeping(true),
               framesKeeping(false));
}

KELT_BENCH(StaticBatches) {
  MakeTinyView();
  // One draw call per material is the least that is possible, which makes the limit 2.
  StaticBatching::Combine(MakeField({test::MakeMaterial(Color::Red()), test::MakeMaterial(Color::Blue())}, true));
  const int64_t before = Graphics::stats().drawCalls;
  FrameLoop::Step();
  compare.Report("draw calls for 100 batched meshes of 2 materials", Graphics::stats().drawCalls - before, 2);
}

KELT_BENCH(SteadyImageEffects) {
  const Ref<Camera> camera = MakeTinyView();
  camera->depthTextureMode = DepthTextureMode::Depth;
  for (int i = 0; i < 3; ++i) camera->owner().AddComponent<Blur>();
  MakeField({Material::Default()}, true);
  // One frame fills the pool and makes the device objects, so the counts taken next should not
  // rise any more.
  FrameLoop::Step();
  const int64_t created = Graphics::stats().deviceObjectsCreated;
  const int pooled = RenderTexture::temporaryCount();
  RunFrames();
  compare.Report("GL objects created in 50 steady frames", Graphics::stats().deviceObjectsCreated - created, 0);
  compare.Report("targets added to the pool", RenderTexture::temporaryCount() - pooled, 0);
  compare.Report("targets left on loan", RenderTexture::temporariesInUse(), 0);
}

}  // namespace kelt::bench
