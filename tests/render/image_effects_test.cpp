/*
 * Runs camera image effects by name over scenes of a few coloured squares and judges them by
 * sampled pixels, draw calls and leftover resources. `Add` puts an effect on the test camera and
 * publishes it to Lua, where many of the settings are changed. One table feeds the tests that
 * apply to all listed effects: cost and cleanup, missing shaders, and extreme numbers. The
 * remaining tests check one effect's look, with sample points just outside a square where only
 * glow, streak or fog can reach.
 */
#include "platform/reflect/class.h"
#include "render/effect_test.h"
#include "render/image_effects/color_gradient_bloom.h"
#include "render/image_effects/custom_bloom.h"
#include "render/image_effects/screen_space_fog.h"

namespace kelt::test {
namespace {

class ImageEffectsTest : public EffectTest {
 protected:
  /// Scripts know it as `effect`.
  Ref<Component> Add(std::string_view name) {
    const Ref<Component> effect = camera->owner().AddComponent(name);
    // This effect is handed its material from outside. When the shader is missing it gets none,
    // which is the case the test without shaders relies on.
    if (const Ref<CustomBloom> bloom = effect.As<CustomBloom>()) {
      const Ref<Shader> shader = Resourcer::GetShader("Custom/CustomBloom");
      if (shader) bloom->material = New<Material>(shader);
      bloom->_Intensity = 10;
    }
    SetGlobal("effect", effect);
    return effect;
  }
};

struct Effect {
  const char* name;
  /// For a scene of one square, which each depth texture and each companion camera draws again.
  int drawCalls;
  /// Its divisors and counts.
  std::vector<const char*> numbers;
};

// In each sum the first term is how often the square is drawn and the second is the effect's own
// passes, so a change in passes alters only the second.
const Effect kEffects[] = {
    {"GrayFlashEffect", 1 + 1}, {"RadialBlurEffect", 1 + 3, {"downSampleFactor"}},
    {"ScreenSpaceFog", 2 + 1},  {"ColorGradientBloom", 4 + 8, {"downSample", "iterations"}},
    {"CustomBloom", 4 + 12},    {"UIColorGradientBloom", 1 + 8, {"downSample", "iterations"}},
};

TEST_F(ImageEffectsTest, EachMakesOnlyItsPassesAndLeavesNothingBehind) {
  MakeSquare(Color::White());
  for (const Effect& row : kEffects) {
    SCOPED_TRACE(row.name);
    const Ref<Component> effect = Add(row.name);
    // The first frame lets the effect create its materials and device objects, so the counts taken
    // below can be expected to stay constant.
    Step();
    EXPECT_EQ(DrawCallsOfATidyFrame(), row.drawCalls);

    const size_t materials = Objects::All<Material>().size();
    const int64_t deviceObjects = Graphics::stats().deviceObjectsCreated;
    // Switching off and on must reuse or release what the effect made. Creating it afresh each
    // time would raise one of the two counts.
    effect->SetEnabled(false);
    effect->SetEnabled(true);
    Step(3);
    EXPECT_EQ(Objects::All<Material>().size(), materials);
    EXPECT_EQ(Graphics::stats().deviceObjectsCreated, deviceObjects);

    DestroyImmediate(effect);
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
    EXPECT_EQ(camera->transform().childCount(), 0);
    // An effect's depth request stays on the camera, and left there it would add draws of the
    // square to the next row's count.
    camera->depthTextureMode = DepthTextureMode::None;
  }
}

TEST_F(ImageEffectsTest, EachPassesThePictureThroughWithoutItsShader) {
  MakeSquareOn("UIModel", Color::Red());
  MakeSquare(Color::White(), {3, 0, 0});
  const Image plain = NextPicture();
  DropShaders();
  for (const Effect& row : kEffects) {
    const Ref<Component> effect = Add(row.name);
    EXPECT_EQ(CountDifferences(NextPicture(), plain), 0) << row.name;
    // The fog and the custom bloom switch themselves off without a shader, while the others stay
    // enabled and just copy the picture.
    EXPECT_EQ(effect->enabled(), !effect.As<ScreenSpaceFog>() && !effect.As<CustomBloom>()) << row.name;
    DestroyImmediate(effect);
  }
}

TEST_F(ImageEffectsTest, AnyNumberAndAnyScreenWillDo) {
  // Halving a height of 1 already gives 0, so even ordinary divisors must be kept from producing
  // an empty texture.
  Screen::SetResolution(3, 1);
  for (const Effect& row : kEffects) {
    const Ref<Component> effect = Add(row.name);
    for (const int number : {0, -1, INT_MAX, INT_MIN}) {
      // The fields differ by class, so they are set by name through reflection. Zero must not
      // reach a division, and `INT_MAX` iterations must be capped for the frame to finish.
      for (const char* field : row.numbers) effect->GetClass().FindMember(field)->Set(reflect::ToValue(effect), number);
      Step();
    }
    DestroyImmediate(effect);
  }
}

TEST_F(ImageEffectsTest, TheGrayFlashStretchesBrightnessBetweenItsThresholds) {
  MakeSquare(Color::Blue(), {-3, 0, 0});
  MakeSquare(Color::Red());
  MakeSquare(Color::Green(), {3, 0, 0});
  Add("GrayFlashEffect");
  EXPECT_THAT(ColorNowAt(), IsColor({0.3f, 0.3f, 0.3f}));
  // Brightness is stretched from 0.2..0.4 to 0..1: red's 0.3 becomes (0.3 - 0.2) / 0.2 = 0.5,
  // blue's 0.11 falls below the range and green's 0.59 above it.
  Run("effect.drakThresh = 0.2 effect.lightThresh = 0.4");
  const Image picture = Keep(NextPicture());
  EXPECT_THAT(ColorAtPoint(picture, camera, {-3, 0, 0}), IsColor(Color::Black()));
  EXPECT_THAT(ColorAtPoint(picture, camera, {}), IsColor(Color::Gray()));
  EXPECT_THAT(ColorAtPoint(picture, camera, {3, 0, 0}), IsColor(Color::White()));
}

TEST_F(ImageEffectsTest, TheRadialBlurStreaksAwayFromItsCentre) {
  MakeSquare(Color::White(), {4, 0, 0}, 1);
  Add("RadialBlurEffect");
  Run("effect.blurFactor = 0.3 effect.lerpFactor = 1 effect.downSampleFactor = 1");
  const Image picture = Keep(NextPicture());
  // The square covers x from 3.5 to 4.5, so light at 5 is a streak away from the middle of the
  // screen. The points towards the middle and to the side must stay black.
  EXPECT_GT(RedAt(picture, {5, 0, 0}), 0.2f);
  EXPECT_EQ(RedAt(picture, {3, 0, 0}), 0);
  EXPECT_EQ(RedAt(picture, {4, 1, 0}), 0);
  // The centre is given as a fraction of the screen: 0.75 of 16 units is x = 4 and 0 is the bottom
  // edge. The streak now runs straight up through (4, 1).
  Run("effect.blurCenter = Vector2.New(0.75, 0)");
  EXPECT_GT(ColorNowAt({4, 1, 0}).r, 0.2f);
}

TEST_F(ImageEffectsTest, EachFogModeGoesByItsOwnMeasure) {
  LookOverAFloor();
  // This wall gives the two upper sample points a surface at a known depth; without it they would
  // look past the floor.
  MakeSquare(Color::Black(), {0, 0, 40}, 60);
  Add("ScreenSpaceFog");
  Run("effect.globalFogColor = Color.New(1, 1, 1, 1) effect.startDistance = 10 effect.globalDensity = 10 "
      "effect.height = 1");
  const Vector3 near = {0, 0, -5}, far = {0, 0, 30}, eyeLevel = {0, 2.8f, 40}, high = {0, 20, 40};
  // The signs follow the order near, far, eyeLevel, high. `near` is about 5.4 from the camera,
  // inside the start distance of 10. `eyeLevel`, at 2.8, is above the absolute height of 1 but
  // only 0.8 above the camera, so the absolute and relative modes differ there.
  const std::pair<const char*, const char*> cases[] = {{"AbsoluteYAndDistance", "-+--"},
                                                       {"AbsoluteY", "++--"},
                                                       {"Distance", "-+++"},
                                                       {"RelativeYAndDistance", "-++-"},
                                                       {"YAndDistanceNew", "-++-"}};
  for (const auto& [mode, expected] : cases) {
    Run(fmt::format("effect:SetFogMode(ScreenSpaceFog.FogMode.{})", mode));
    const Image picture = Keep(NextPicture(), mode);
    std::string fogged;
    for (const Vector3 point : {near, far, eyeLevel, high}) fogged += RedAt(picture, point) > 0.5f ? '+' : '-';
    EXPECT_EQ(fogged, expected) << mode;
  }
}

TEST_F(ImageEffectsTest, TheGradientBloomTintsItsLayersAndFlows) {
  MakeSquareOn("Water", Color::White(), {0, -4, 0});
  MakeSquareOn("Water", Color::White(), {0, 4, 0});
  MakeSquare(Color::White(), {5, 0, 0}, 1);
  const Ref<ColorGradientBloom> bloom = Add("ColorGradientBloom").As<ColorGradientBloom>();
  bloom->CullingLayer = {32 + 4};
  bloom->bloomColor = Color::Red();
  const Image picture = Keep(NextPicture());
  // The squares end at 0.5, so 0.6 samples the glow alone. The tint runs from red at the bottom of
  // the screen towards blue at the top.
  const Color below = ColorAtPoint(picture, camera, {0.6f, -4, 0}), above = ColorAtPoint(picture, camera, {0.6f, 4, 0});
  EXPECT_GT(below.r, below.b + 0.15f);
  EXPECT_GT(above.b, above.r + 0.15f);
  EXPECT_EQ(RedAt(picture, {5.6f, 0, 0}), 0);

  bloom->flowSpeed = 1;
  const Image flowing = NextPicture();
  StepSeconds(0.5);
  EXPECT_GT(CountDifferences(NextPicture(), flowing), 100);

  // Destroying the camera's object while the effect is running must still return its temporary
  // textures.
  DestroyImmediate(&camera->owner());
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(ImageEffectsTest, TheCustomBloomTakesItsLayersOrTheWholePicture) {
  MakeSquareOn("Water", Color::White(), {-5, 0, 0});
  MakeSquare(Color::White(), {5, 0, 0}, 1);
  const Ref<SceneObject> child = SceneObject::Create();
  child->transform().SetParent(&camera->transform());
  const Ref<CustomBloom> bloom = Add("CustomBloom").As<CustomBloom>();
  bloom->_Threshold = 0.8f;
  const Image layers = Keep(NextPicture(), "layers");
  // The effect turns the camera's existing child into its companion camera instead of adding
  // another one.
  EXPECT_TRUE(child->GetComponent<Camera>());
  EXPECT_GT(RedAt(layers, {5.8f, 0, 0}), 0.2f);
  // The "Water" square is as bright as the other but lies outside the bloomed layers, so almost
  // nothing may spread from it.
  EXPECT_LT(RedAt(layers, {-5.8f, 0, 0}), 0.03f);

  bloom->useTweenCamera = false;
  EXPECT_GT(RedAt(Keep(NextPicture(), "whole"), {-5.8f, 0, 0}), 0.2f);
  // Turning the companion off destroys the child object itself, even though the test created it,
  // so nothing else should be kept on such a child.
  EXPECT_FALSE(child);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

}  // namespace
}  // namespace kelt::test
