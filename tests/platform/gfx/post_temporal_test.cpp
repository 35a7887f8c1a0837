#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/world/content/scenes.h"
#include "platform/world/layers.h"
#include "support/drawing_test.h"
#include "support/project.h"

namespace kelt::test {
namespace {

Color Grey(float value) { return {value, value, value}; }

// Effects that remember earlier frames: each frame here is a thirtieth of a second.
class PostTemporalTest : public DrawingTest {
 protected:
  PostTemporalTest() {
    layer->volumeLayer = 1;
    layer->volumeTrigger = &camera->transform();
  }

  template <class Settings>
  Ref<Settings> Switch(std::string_view effect) {
    const auto volume = SceneObject::Create("Volume")->AddComponent<PostProcessVolume>();
    volume->isGlobal = true;
    volume->sharedProfile = New<PostProcessProfile>();
    const Ref<Settings> settings = volume->sharedProfile->AddSettings(effect).As<Settings>();
    settings->enabled.Override(true);
    return settings;
  }

  static Image Frame() {
    Step(1);
    return Screen::Capture();
  }

  float GreyAt(const Image& picture, Vector3 point) const { return ColorAtPoint(picture, camera, point).r; }

  /// The pixels of row `y` that are neither black nor white.
  static int ShadesInRow(const Image& picture, int y) {
    int shades = 0;
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t red = picture.At(x, y).r;
      shades += red > 12 && red < 243;
    }
    return shades;
  }

  /// A floor of tiles of two greys, each one texel of its texture, some five pixels wide on the screen seen from the
  /// camera's place.
  static Ref<MeshRenderer> MakeTiledFloor() {
    constexpr int kTexels = 64;
    std::vector<Color32> tiles(kTexels * kTexels);
    for (int i = 0; i < kTexels * kTexels; ++i) {
      const uint8_t grey = (i % kTexels + i / kTexels) % 2 ? 166 : 89;
      tiles[i] = {grey, grey, grey, 255};
    }
    const auto floor = New<Texture2D>(kTexels, kTexels, TextureFormat::RGB24);
    floor->SetPixels(0, 0, kTexels, kTexels, tiles);
    floor->Apply();
    const Ref<MeshRenderer> wall = MakeSquare(Color::White(), {0, 0, 10}, 60);
    wall->sharedMaterial()->SetMainTexture(floor);
    return wall;
  }

  /// A square of upright black and white stripes, 32 pixels wide on the flat camera's screen.
  static Ref<MeshRenderer> MakeStripedSquare(Vector3 position, int count) {
    std::vector<Color32> stripes(count);
    for (int i = 0; i < count; ++i) stripes[i] = i % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
    const auto texture = New<Texture2D>(count, 1, TextureFormat::RGB24);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixels(0, 0, count, 1, stripes);
    texture->Apply();
    const Ref<MeshRenderer> square = MakeSquare(Color::White(), position, 3.2f);
    square->sharedMaterial()->SetMainTexture(texture);
    return square;
  }

  /// A camera beside the main one that draws what it does, without a layer, into a texture of the screen's size.
  Ref<Camera> MakeTwin() const {
    const Ref<Camera> twin = SceneObject::Create("Twin")->AddComponent<Camera>();
    twin->targetTexture = New<RenderTexture>(160, 100);
    twin->orthographic = camera->orthographic;
    twin->orthographicSize = camera->orthographicSize;
    twin->backgroundColor = camera->backgroundColor;
    twin->transform().SetPosition(camera->transform().position());
    return twin;
  }

  Ref<PostProcessLayer> layer = camera->owner().AddComponent<PostProcessLayer>();
};

// How far the greens of the area lie from their mean, on average.
float Contrast(const Image& picture, int left, int top, int right, int bottom) {
  double sum = 0, deviation = 0;
  const int count = (right - left) * (bottom - top);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) sum += picture.At(x, y).g;
  }
  const double mean = sum / count;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) deviation += std::abs(picture.At(x, y).g - mean);
  }
  return static_cast<float>(deviation / count);
}

// The mean of the first picture's greens less the second's, in levels of eight bits.
float MeanDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += a.pixels[i].g - b.pixels[i].g;
  return static_cast<float>(sum / static_cast<double>(a.pixels.size()));
}

// The darkest and the brightest green of the picture, over its middle.
std::pair<int, int> GreenRange(const Image& picture) {
  int low = 255, high = 0;
  for (int y = 10; y < picture.height - 10; ++y) {
    for (int x = 30; x < picture.width - 30; ++x) {
      low = std::min<int>(low, picture.At(x, y).g);
      high = std::max<int>(high, picture.At(x, y).g);
    }
  }
  return {low, high};
}

// The exposure multiplies the picture's light, the square of its values: a grey of `value` exposed by `ev` shows this.
float Exposed(float value, float ev) { return value * std::exp2(ev / 2); }

TEST_F(PostTemporalTest, ExposureMovesTowardsTheKeyAtItsSpeedsInEvASecond) {
  const auto exposure = Switch<AutoExposure>("AutoExposure");
  exposure->minLuminance.Override(-9);
  exposure->maxLuminance.Override(9);
  // Light of 0.16, which shows as 0.4.
  exposure->keyValue.Override(0.16f);
  exposure->speedUp.Override(6);
  exposure->speedDown.Override(3);
  // Light of 0.09 and of 0.36: the key is 0.83 EV above the first and 1.17 EV below the second.
  const float darkEv = std::log2(0.16f / 0.09f), brightEv = std::log2(0.16f / 0.36f);
  camera->backgroundColor = Grey(0.3f);
  // The first frame has no history, so it is exposed at once: the picture shows the key.
  EXPECT_NEAR(GreyAt(Keep(Frame(), "dark"), {}), 0.4f, 0.005f);

  // Brighter: the exposure falls by a fifth of an EV a frame until it reaches the key.
  camera->backgroundColor = Grey(0.6f);
  float last = 1;
  for (int frame = 1; frame <= 14; ++frame) {
    const float grey = GreyAt(Frame(), {});
    const float ev = std::max(darkEv - 0.2f * static_cast<float>(frame), brightEv);
    EXPECT_NEAR(grey, Exposed(0.6f, ev), 0.01f) << frame;
    EXPECT_LE(grey, last) << frame;
    last = grey;
  }
  EXPECT_NEAR(last, 0.4f, 0.005f);

  // Darker: up again at half that speed.
  camera->backgroundColor = Grey(0.3f);
  for (int frame = 1; frame <= 24; ++frame) {
    const float ev = std::min(brightEv + 0.1f * static_cast<float>(frame), darkEv);
    EXPECT_NEAR(GreyAt(Frame(), {}), Exposed(0.3f, ev), 0.005f) << frame;
  }

  // After a cut the exposure starts again from the new picture.
  camera->backgroundColor = Grey(0.6f);
  layer->ResetHistory();
  EXPECT_NEAR(GreyAt(Frame(), {}), 0.4f, 0.005f);

  // Fixed adaptation jumps at once.
  exposure->eyeAdaptation.Override(EyeAdaptation::Fixed);
  camera->backgroundColor = Grey(0.15f);
  EXPECT_NEAR(GreyAt(Keep(Frame(), "fixed"), {}), 0.4f, 0.005f);
}

TEST_F(PostTemporalTest, ExposureLeavesTheDarkestAndBrightestPartsOutAndKeepsToItsRange) {
  const auto exposure = Switch<AutoExposure>("AutoExposure");
  exposure->eyeAdaptation.Override(EyeAdaptation::Fixed);
  // Light of 0.0625, which shows as 0.25.
  exposure->keyValue.Override(0.0625f);
  // A tenth of the picture is a bright light, at 0 EV, which the brightest five percent do not cover. The rest is
  // light of 0.25, at -2 EV.
  MakeSquare(Color::White(), {-6, 0, 0}, 4);
  camera->backgroundColor = Grey(0.5f);
  exposure->minLuminance.Override(-9);
  exposure->maxLuminance.Override(9);
  exposure->filtering.Override({10, 80});
  EXPECT_NEAR(GreyAt(Frame(), {4, 0, 0}), 0.25f, 0.005f);
  // The average of the kept part includes the light: (0.8 * -2 + 0.1 * 0) / 0.9 EV.
  exposure->filtering.Override({10, 100});
  EXPECT_NEAR(GreyAt(Frame(), {4, 0, 0}), Exposed(0.5f, -4 + 1.6f / 0.9f), 0.005f);

  // Nothing darker than 0 EV counts as darker: the exposure is the key, and the light is clipped to it.
  exposure->filtering.Override({10, 80});
  exposure->minLuminance.Override(0);
  exposure->maxLuminance.Override(2);
  const Image clamped = Frame();
  EXPECT_NEAR(GreyAt(clamped, {4, 0, 0}), 0.125f, 0.005f);
  EXPECT_NEAR(GreyAt(clamped, {-6, 0, 0}), 0.25f, 0.005f);

  // A key that is not a number counts as 1, and loses nothing that comes after it.
  exposure->keyValue.Override(NAN);
  EXPECT_NEAR(GreyAt(Frame(), {4, 0, 0}), 0.5f, 0.005f);
  exposure->eyeAdaptation.Override(EyeAdaptation::Progressive);
  exposure->keyValue.Override(0.0625f);
  // Down at the default speed, two EV a second.
  EXPECT_NEAR(GreyAt(Frame(), {4, 0, 0}), Exposed(0.5f, -1 / 15.0f), 0.004f);
}

TEST_F(PostTemporalTest, AMovingCameraSmearsAndAStillOneLeavesThePictureAsItIs) {
  MakeSquare(Color::White(), {}, 2);
  const Image plain = Frame();
  const auto blur = Switch<MotionBlur>("MotionBlur");
  blur->shutterAngle.Override(360);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(CountDifferences(Frame(), plain, 0), 0) << frame;

  // Three pixels a frame to the right: the square's sides smear over three pixels, its top and bottom not at all.
  const int row = 50;
  camera->transform().SetPosition({0.3f, 0, -10});
  const Image smeared = Keep(Frame(), "smeared");
  EXPECT_GE(ShadesInRow(smeared, row), 4);
  EXPECT_EQ(ShadesInRow(smeared, 75), 0);
  EXPECT_EQ(ShadesInRow(plain, row), 0);
  camera->transform().SetPosition({0.6f, 0, -10});
  EXPECT_GE(ShadesInRow(Frame(), row), 4);

  // At rest again, and with the effect off while it moves, the edges are hard.
  EXPECT_EQ(ShadesInRow(Frame(), row), 0);
  blur->shutterAngle.Override(0);
  camera->transform().SetPosition({0.9f, 0, -10});
  EXPECT_EQ(ShadesInRow(Frame(), row), 0);

  // A camera in perspective that turns smears the far background as much as the square.
  blur->shutterAngle.Override(360);
  camera->orthographic = false;
  camera->transform().SetPosition({0, 0, -10});
  MakeSquare(Color::White(), {400, 0, 900}, 200);
  Step(1);
  EXPECT_EQ(ShadesInRow(Frame(), row), 0);
  camera->transform().SetEulerAngles({0, 1.5f, 0});
  EXPECT_GE(ShadesInRow(Keep(Frame(), "turning"), row), 8);
}

TEST_F(PostTemporalTest, MotionBlurSmearsWhatMovesOnItsOwnBeforeAStillCamera) {
  const Ref<MeshRenderer> square = MakeSquare(Color::White(), {}, 2);
  Switch<MotionBlur>("MotionBlur")->shutterAngle.Override(360);
  const int row = 50;
  Frame();
  // Three pixels a frame to the right: its sides smear within its outline, its top and bottom do not, nor does it once
  // it stops.
  square->transform().SetPosition({0.3f, 0, 0});
  const Image smeared = Keep(Frame(), "smeared");
  EXPECT_GE(ShadesInRow(smeared, row), 2);
  EXPECT_EQ(ShadesInRow(smeared, 75), 0);
  EXPECT_EQ(ShadesInRow(Frame(), row), 0);
}

TEST_F(PostTemporalTest, ACameraThatDrawsAgainAfterAPauseStartsItsHistoriesAgain) {
  MakeSquare(Color::White(), {}, 2);
  Switch<MotionBlur>("MotionBlur")->shutterAngle.Override(360);
  const int row = 50;
  Frame();
  // Switched off, as a model view's camera is while its texture is away, it moves by less than a cut: the frame before
  // its next one is not the last one that it drew, and nothing smears.
  camera->SetEnabled(false);
  Step(3);
  camera->transform().SetPosition({0.3f, 0, -10});
  camera->SetEnabled(true);
  EXPECT_EQ(ShadesInRow(Keep(Frame(), "drawn again"), row), 0);
  // So does a layer switched off and on again.
  layer->SetEnabled(false);
  Step(2);
  camera->transform().SetPosition({0.6f, 0, -10});
  layer->SetEnabled(true);
  EXPECT_EQ(ShadesInRow(Frame(), row), 0);
  // From then on it follows the camera again.
  camera->transform().SetPosition({0.9f, 0, -10});
  EXPECT_GE(ShadesInRow(Frame(), row), 4);
}

TEST_F(PostTemporalTest, ARendererHasNoMotionOfItsOwnWhereItWasNotDrawnTheFrameBefore) {
  Switch<MotionBlur>("MotionBlur")->shutterAngle.Override(360);
  const Ref<MeshRenderer> square = MakeSquare(Color::White(), {}, 2);
  const int row = 50;
  Frame();
  // Moved while it was off.
  square->SetEnabled(false);
  Frame();
  square->transform().SetPosition({0.3f, 0, 0});
  square->SetEnabled(true);
  EXPECT_EQ(ShadesInRow(Keep(Frame(), "enabled again"), row), 0);
  // Put under another parent where it stands.
  const Ref<Transform> parent = &SceneObject::Create("Parent")->transform();
  parent->SetPosition({-2, 1, 0});
  square->transform().SetParent(parent, true);
  EXPECT_EQ(ShadesInRow(Frame(), row), 0);
  // Drawn for the first time, where another one stood the frame before.
  DestroyImmediate(&square->owner());
  MakeSquare(Color::White(), {0.3f, 0, 0}, 2);
  EXPECT_EQ(ShadesInRow(Frame(), row), 0);
}

TEST_F(PostTemporalTest, ASkinnedMeshGivenAnotherMeshShowsNoMotionOfItsBonesThere) {
  Switch<MotionBlur>("MotionBlur")->shutterAngle.Override(360);
  // Two meshes that show one square: the second's corners lie a unit to the right, and its bind pose moves them back.
  const auto square = [](float shift) {
    MeshData data = Mesh::Quad()->data();
    for (Vector3& corner : data.positions) corner = corner * 2.0f + Vector3{shift, 0, 0};
    data.boneWeights.assign(data.positions.size(), {{0}, {1}});
    data.bindposes = {Matrix4x4::Translate({-shift, 0, 0})};
    return New<Mesh>(data);
  };
  const Ref<Transform> bone = &SceneObject::Create("Bone")->transform();
  const Ref<SkinnedMeshRenderer> skinned = SceneObject::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(square(0));
  skinned->SetBones({bone});
  skinned->SetSharedMaterial(MakeMaterial(Color::White()));
  skinned->SetUpdateWhenOffscreen(true);
  const int row = 50;
  Frame();
  Frame();
  skinned->SetSharedMesh(square(1));
  EXPECT_EQ(ShadesInRow(Keep(Frame(), "swapped"), row), 0);
  // Its bones' motion from then on smears as before.
  bone->SetPosition({0.3f, 0, 0});
  EXPECT_GE(ShadesInRow(Frame(), row), 2);
}

TEST_F(PostTemporalTest, TemporalAntialiasingConvergesAJitteredEdgeIntoShades) {
  // The left edge lies near the middle of a column of pixels, so that the jitter moves it across their centres.
  MakeSquare(Color::White(), {0.045f, 0, 0}, 4);
  const int row = 50;
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  EXPECT_EQ(ShadesInRow(Frame(), row), 0);

  Image picture;
  for (int frame = 0; frame < 40; ++frame) picture = Frame();
  Keep(picture, "converged");
  EXPECT_GE(ShadesInRow(picture, row), 2);
  // Converged: while the jitter goes on, the shades hardly change.
  const int column = RoundToInt(camera->WorldToScreenPoint({-1.955f, 0, 0}).x);
  float lowest = 1, highest = 0;
  for (int frame = 0; frame < 8; ++frame) {
    const float shade = ColorAt(Frame(), {static_cast<float>(column), row}).r;
    lowest = std::min(lowest, shade);
    highest = std::max(highest, shade);
  }
  EXPECT_GT(lowest, 0.1f);
  EXPECT_LT(highest, 0.9f);
  EXPECT_LT(highest - lowest, 0.15f);
  EXPECT_FALSE(camera->hasProjectionMatrix());
}

TEST_F(PostTemporalTest, TemporalAntialiasingFollowsThePictureWhereTheCameraMoves) {
  MakeSquare(Color::White(), {0.045f, 0, 0}, 4);
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  const auto edgeOverFrames = [&](float step) {
    // Whole pixels a frame keep the edge where it was among the pixels.
    float sum = 0;
    for (int frame = 0; frame < 40; ++frame) {
      camera->transform().SetPosition(camera->transform().position() + Vector3{step, 0, 0});
      const Image picture = Frame();
      const float column = camera->WorldToScreenPoint({-1.955f, 0, 0}).x;
      if (frame >= 32) sum += ColorAt(picture, {std::round(column), 50}).r;
    }
    return sum / 8;
  };
  const float still = edgeOverFrames(0);
  const float moving = edgeOverFrames(0.1f);
  EXPECT_GT(moving, 0.1f);
  EXPECT_LT(moving, 0.9f);
  EXPECT_NEAR(moving, still, 0.15f);
}

TEST_F(PostTemporalTest, TemporalAntialiasingShowsNoGhostOfAMovedObjectAfterAReset) {
  const Ref<MeshRenderer> square = MakeSquare(Color::White(), {-3.045f, 0, 0}, 2);
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  Step(30);
  EXPECT_GT(GreyAt(Screen::Capture(), {-3, 0, 0}), 0.95f);

  square->transform().SetPosition({3.045f, 0, 0});
  layer->ResetHistory();
  const Image cut = Keep(Frame(), "cut");
  EXPECT_EQ(GreyAt(cut, {-3, 0, 0}), 0);
  EXPECT_GT(GreyAt(cut, {3, 0, 0}), 0.95f);
  // Only this frame is in it: what is shaded is the one pixel at each edge that this frame's sample puts back in its
  // place.
  EXPECT_LE(ShadesInRow(cut, 50), 2);
}

TEST_F(PostTemporalTest, TemporalAntialiasingKeepsTheHighlightsOfAStillFineTexture) {
  // Each tile's middle is brighter or darker than all around it, as a highlight is.
  MakeTiledFloor();
  camera->orthographic = false;
  camera->transform().SetPosition({0.05f, 0.03f, -10});
  const auto [low, high] = GreenRange(Keep(Frame(), "plain"));
  // With the jitter this narrow the resolve hardly blurs, so what the history loses is lost to the colour box.
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  TemporalAntialiasingSettings settings = layer->temporalAntialiasing;
  settings.jitterSpread = 0.1f;
  layer->temporalAntialiasing = settings;
  Image picture;
  for (int frame = 0; frame < 40; ++frame) picture = Frame();
  const auto [lowAfter, highAfter] = GreenRange(Keep(picture, "temporal"));
  EXPECT_NEAR(lowAfter, low, 4);
  EXPECT_NEAR(highAfter, high, 4);
}

TEST_F(PostTemporalTest, TemporalAntialiasingLeavesNoTrailBehindABoxThatMovesOverAFloorWhileTheCameraMoves) {
  MakeTiledFloor();
  constexpr int kBoxLayer = 8;
  const Ref<MeshRenderer> box = MakeSquare(Color::Red(), {2, 0, 0}, 2);
  box->owner().SetLayer(kBoxLayer);
  // A twin of the camera that does not see the box shows the floor as it is where no box went by.
  const Ref<Camera> twin = SceneObject::Create("Twin")->AddComponent<Camera>();
  twin->targetTexture = New<RenderTexture>(160, 100);
  twin->cullingMask = ~Layers::Bit(kBoxLayer);
  twin->backgroundColor = Color::Black();
  twin->owner().AddComponent<PostProcessLayer>()->antialiasingMode = PostProcessAntialiasing::Temporal;
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  camera->orthographic = twin->orthographic = false;

  // The camera goes right and the box left, which the depth does not tell: some three pixels a frame on the screen.
  for (int frame = 1; frame <= 24; ++frame) {
    for (const Ref<Camera>& each : {camera, twin}) {
      each->transform().SetPosition({0.1f * static_cast<float>(frame), 0, -10});
    }
    box->transform().SetPosition({2 - 0.2f * static_cast<float>(frame), 0, 0});
    const Image picture = Frame();
    const Image floorOnly = twin->targetTexture->ReadPixels();
    if (frame < 8) continue;
    EXPECT_THAT(ColorAtPoint(picture, camera, box->transform().position()), IsColor(Color::Red(), 0.05f)) << frame;
    // Where the box was over the last four frames, from a pixel clear of its edge.
    const Vector3 right = camera->WorldToScreenPoint(box->transform().position() + Vector3{1, 0, 0});
    float trail = 0;
    for (int y = static_cast<int>(right.y) - 6; y <= static_cast<int>(right.y) + 6; ++y) {
      for (int x = static_cast<int>(right.x) + 2; x < static_cast<int>(right.x) + 12; ++x) {
        const Color seen = ColorAt(picture, {x + 0.5f, y + 0.5f}), bare = ColorAt(floorOnly, {x + 0.5f, y + 0.5f});
        trail = std::max({trail, std::abs(seen.r - bare.r), std::abs(seen.g - bare.g), std::abs(seen.b - bare.b)});
      }
    }
    EXPECT_LT(trail, 0.05f) << frame;
    if (frame == 24) Keep(picture, "moving"), Keep(floorOnly, "floor");
  }
}

TEST_F(PostTemporalTest, TemporalAntialiasingFollowsASlowDarkeningAsAFreshStartDoes) {
  const Ref<MeshRenderer> wall = MakeTiledFloor();
  camera->orthographic = false;
  camera->transform().SetPosition({0.05f, 0.03f, -10});
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  Step(40);
  // Each frame moves the history a fourteenth of the way, less than half a level of eight bits at the end.
  wall->sharedMaterial()->SetColor("_Color", Grey(0.93f));
  Step(79);
  const Image darkened = Keep(Frame(), "darkened");
  // Eighty frames again, so that the jitter ends where it did.
  layer->ResetHistory();
  Step(79);
  const Image fresh = Keep(Frame(), "fresh");
  const float difference = MeanDifference(darkened, fresh);
  RecordProperty("levelsAboveAFreshStart", std::to_string(difference));
  EXPECT_LT(std::abs(difference), 1.0f);
}

TEST_F(PostTemporalTest, TemporalAntialiasingKeepsTheContrastOfAWallThatPansSlowly) {
  MakeTiledFloor();
  camera->orthographic = false;
  camera->transform().SetPosition({0.05f, 0.03f, -10});
  const float pixelsPerUnit = camera->WorldToScreenPoint({1, 0, 10}).x - camera->WorldToScreenPoint({0, 0, 10}).x;
  const auto contrastWhilePanning = [&](PostProcessAntialiasing mode) {
    layer->antialiasingMode = mode;
    layer->ResetHistory();
    float sum = 0;
    for (int frame = 0; frame < 48; ++frame) {
      camera->transform().SetPosition(camera->transform().position() + Vector3{0.37f / pixelsPerUnit, 0, 0});
      const Image picture = Frame();
      if (frame >= 32) sum += Contrast(picture, 20, 15, 140, 85);
      if (frame == 47) Keep(picture, mode == PostProcessAntialiasing::None ? "plain" : "temporal");
    }
    return sum / 16;
  };
  const float plain = contrastWhilePanning(PostProcessAntialiasing::None);
  const float kept = contrastWhilePanning(PostProcessAntialiasing::Temporal) / plain;
  RecordProperty("contrastKept", std::to_string(kept));
  EXPECT_GE(kept, 0.85f);
}

TEST_F(PostTemporalTest, TemporalAntialiasingKeepsAMovingSquaresStripesAndLeavesNoTrail) {
  camera->backgroundColor = Grey(0.5f);
  const Ref<Camera> twin = MakeTwin();
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  // 1.3 pixels a frame to the right, put where `place` puts it.
  const auto measure = [&](const std::function<void(Vector3)>& place, const std::string& label) {
    float kept = 0;
    int widest = 0;
    layer->ResetHistory();
    for (int frame = 1; frame <= 40; ++frame) {
      const Vector3 position = {-4 + 0.13f * static_cast<float>(frame), 0, 0};
      place(position);
      const Image picture = Frame();
      const Image plain = twin->targetTexture->ReadPixels();
      if (frame < 16) continue;
      const Vector3 centre = camera->WorldToScreenPoint(position);
      const int left = RoundToInt(centre.x) - 16, x = RoundToInt(centre.x), y = RoundToInt(centre.y);
      kept += Contrast(picture, x - 12, y - 12, x + 12, y + 12) / Contrast(plain, x - 12, y - 12, x + 12, y + 12) / 25;
      // Behind the square, from its edge on: how many pixels differ from the background that the twin shows.
      for (int row = y - 12; row < y + 12; ++row) {
        int trail = 0;
        while (trail < 12 && std::abs(picture.At(left - 1 - trail, row).g - plain.At(left - 1 - trail, row).g) > 24) {
          ++trail;
        }
        widest = std::max(widest, trail);
      }
      if (frame == 40) Keep(picture, label), Keep(plain, label + ", plain");
    }
    RecordProperty(label, std::to_string(kept));
    EXPECT_GE(kept, 0.85f) << label;
    EXPECT_LE(widest, 1) << label;
  };

  // Stripes eight pixels wide, and four.
  const Ref<MeshRenderer> square = MakeStripedSquare({}, 4);
  measure([&](Vector3 position) { square->transform().SetPosition(position); }, "moved");
  const Ref<MeshRenderer> fine = MakeStripedSquare({}, 8);
  square->owner().SetActive(false);
  measure([&](Vector3 position) { fine->transform().SetPosition(position); }, "moved, fine stripes");
  fine->owner().SetActive(false);
  square->owner().SetActive(true);

  // The same square, moved by a bone that it follows.
  MeshData data = Mesh::Quad()->data();
  for (Vector3& corner : data.positions) corner *= 3.2f;
  const Ref<Transform> bone = MakeOneBoneSkin(std::move(data), square->sharedMaterials())->bones()[0];
  square->owner().SetActive(false);
  measure([&](Vector3 position) { bone->SetPosition(position); }, "skinned");
}

TEST_F(PostTemporalTest, OnlyTheEffectsThatFollowMotionDrawTheMotionOfWhatMoved) {
  const Ref<MeshRenderer> square = MakeSquare(Color::White(), {}, 2);
  Switch<Vignette>("Vignette")->intensity.Override(0.4f);
  float x = 0;
  const auto drawsWhile = [&](bool moving) {
    if (moving) square->transform().SetPosition({x += 0.1f, 0, 0});
    return DrawCallsOfAFrame();
  };
  // The square and the final pass, whether it moves or not.
  EXPECT_EQ(drawsWhile(true), 2);
  EXPECT_EQ(drawsWhile(false), 2);
  // Then also the square in the depth texture and the resolve; and the square's motion while it moves.
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  drawsWhile(false);
  EXPECT_EQ(drawsWhile(false), 4);
  EXPECT_EQ(drawsWhile(true), 5);
  EXPECT_EQ(drawsWhile(false), 4);
}

TEST_F(PostTemporalTest, ATeleportAndANewSceneStartTheHistoriesAgain) {
  TestProject project;
  project.Write("Assets/Scenes/Elsewhere.scene", "{}").Install();
  const Ref<MeshRenderer> square = MakeSquare(Color::White(), {}, 2);
  square->owner().KeepAcrossScenes();
  camera->owner().KeepAcrossScenes();
  const auto blur = Switch<MotionBlur>("MotionBlur");
  blur->shutterAngle.Override(360);
  SceneObject::Find("Volume")->KeepAcrossScenes();
  layer->historyResetDistance = 5;
  const int row = 50;
  const auto moveBy = [&](float x) {
    camera->transform().SetPosition(camera->transform().position() + Vector3{x, 0, 0});
  };
  Frame();

  // Farther than the layer allows in a frame: the camera cut to another place, and nothing smears.
  moveBy(5.5f);
  EXPECT_EQ(ShadesInRow(Keep(Frame(), "teleported"), row), 0);
  // Within it, a move smears.
  moveBy(-1);
  EXPECT_GE(ShadesInRow(Keep(Frame(), "moved"), row), 4);
  // A scene loaded while the camera moved is another picture too.
  moveBy(-1);
  ASSERT_TRUE(Scenes::Load("Elsewhere"));
  EXPECT_EQ(ShadesInRow(Keep(Frame(), "loaded"), row), 0);

  // The temporal antialiasing too starts again at a cut: the first picture there is the one that a fresh start shows,
  // where the camera's motion would have blended the tiles seen from the old place into it.
  blur->enabled.Override(false);
  MakeTiledFloor();
  camera->orthographic = false;
  camera->transform().SetPosition({0.05f, 0.03f, -10});
  layer->antialiasingMode = PostProcessAntialiasing::Temporal;
  Step(20);
  camera->transform().SetPosition({0.05f, 0.03f, -16});
  const Image cut = Keep(Frame(), "temporal, teleported");
  // Sixteen frames on, so that the jitter is where it was.
  Step(15);
  layer->ResetHistory();
  EXPECT_EQ(CountDifferences(cut, Keep(Frame(), "temporal, fresh"), 0), 0);
}

}  // namespace
}  // namespace kelt::test
