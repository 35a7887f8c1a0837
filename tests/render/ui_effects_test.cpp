/*
 * Checks the blur and bloom effects of the UI by pixels, draw calls and the number of temporary
 * render textures. The UI is drawn by the stage's camera, so the fixture switches off the camera
 * it inherits. The blurs put a picture of the UI into the shared widget, while the blooms work on
 * a model that has a camera of its own or directly on the stage's camera. Tests step some frames
 * before they read a picture that an effect needs time to fill. An effect that is destroyed must
 * give its textures back and leave the picture as it was without it.
 */
#include "render/cameras/hero_animation_camera.h"
#include "render/effect_test.h"
#include "render/image_effects/ui_color_gradient_bloom.h"
#include "render/image_effects/ui_dynamic_gaussian_blur.h"
#include "render/image_effects/ui_gaussian_blur.h"
#include "render/image_effects/ui_part_bloom.h"
#include "support/ui_stage.h"

namespace kelt::test {
namespace {

using testing::HasSubstr;

class UiEffectsTest : public EffectTest {
 protected:
  UiEffectsTest() { camera->SetEnabled(false); }

  /// Shows a white square of 40 pixels in a widget of 200 x 100. Gives the camera's object.
  SceneObject& MakeModelView() {
    widget->SetSize(200, 100);
    SceneObject& view = *stage.AddObject(widget, {}, "View");
    const Ref<Camera> lens = view.AddComponent<Camera>();
    lens->clearFlags = CameraClearFlags::SolidColor;
    // The background is transparent, and its green would give away an effect that lets it through.
    lens->backgroundColor = Color::Green().WithAlpha(0);
    lens->cullingMask = Layers::GetMask({"UIModel"});
    lens->fieldOfView = 90;
    lens->depth = -1;
    view.AddComponent<HeroAnimationCamera>();
    // At distance 5 a field of view of 90 degrees is 2 * 5 = 10 units high. On the widget's 100
    // pixels, 4 units are therefore 40 pixels.
    MakeSquareOn("UIModel", Color::White(), {0, 0, 5}, 4);
    return view;
  }

  Ref<UIDynamicGaussianBlur> MakeDynamicBlur() {
    const Ref<SceneObject> object = stage.AddObject(nullptr, {}, "Blur");
    object->AddComponent<Camera>();
    const auto blur = object->AddComponent<UIDynamicGaussianBlur>();
    SetGlobal("blur", blur);
    SetGlobal("widget", widget);
    Run("blur.uiTexture = widget");
    return blur;
  }

  Image WidgetsPicture() const { return widget->texture().As<RenderTexture>()->ReadPixels(); }
  Color ColorOf(const Image& picture, Vector2 position) const { return ColorAt(picture, stage.ToScreen(position)); }
  // The steps give an effect that uses an earlier frame's picture time to catch up with the latest
  // change.
  static Image SettledPicture(const std::string& label = "picture") {
    Step(2);
    return Keep(NextPicture(), label);
  }

  UiStage stage;
  Ref<TextureWidget> widget = stage.Add<TextureWidget>();
};

TEST_F(UiEffectsTest, TheDynamicBlurFollowsTheUiAndLeavesNoTrail) {
  // With only the depth cleared, old colours would stay in the picture, and the box that moves
  // below would leave a trail.
  stage.camera->clearFlags = CameraClearFlags::Depth;
  const Ref<TextureWidget> box = stage.AddBox(nullptr, {-100, 0}, {40, 40});
  const auto blur = MakeDynamicBlur();
  EXPECT_EQ(widget->width(), 400);
  EXPECT_EQ(widget->height(), 300);
  Step(2);
  // The box is 40 wide, so its right edge is at -100 + 20 = -80, where a blur mixes white and
  // black half and half.
  EXPECT_NEAR(ColorOf(Keep(WidgetsPicture()), {-80, 0}).r, 0.5f, 0.1f);

  box->transform().SetLocalPosition({100, 0, 0});
  Step();
  EXPECT_EQ(ColorOf(WidgetsPicture(), {-100, 0}).r, 0);
  // After the move the edge is at 100 + 20 = 120, so light at 125 can only come from the blur.
  EXPECT_GT(ColorOf(WidgetsPicture(), {125, 0}).r, 0.1f);

  const int threeRounds = DrawCallsOfATidyFrame();
  Run("blur.iterations = 0 blur.downSample = 0 assert(blur.useLuaParam)");
  // Without iterations, three rounds of two draw calls each fall away.
  EXPECT_EQ(DrawCallsOfATidyFrame(), threeRounds - 6);

  blur->SetEnabled(false);
  EXPECT_FALSE(widget->texture());
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
  // The resolution changes while the blur is off, so enabling it has to make a texture of the new
  // size instead of bringing back the old one.
  Screen::SetResolution(600, 300);
  Step();
  blur->SetEnabled(true);
  EXPECT_EQ(widget->texture()->width(), 600);
}

TEST_F(UiEffectsTest, TheDynamicBlurCanLeaveTheModelsOut) {
  stage.camera->cullingMask = Layers::GetMask({"UI", "UIModel", "UIModelEffect"});
  const Ref<Camera> lens = MakeDynamicBlur()->GetComponent<Camera>();
  Run("blur.showModel = false");
  // The blur's camera takes over the mask of the stage's camera, less the two model layers while
  // showModel is false.
  EXPECT_EQ(lens->cullingMask, Layers::GetMask({"UI"}));
  Run("blur.showModel = true blur.uiTexture = nil");
  EXPECT_EQ(lens->cullingMask, stage.camera->cullingMask);
  // Taking the widget away from the blur also has to empty the widget, or it would go on showing a
  // picture nobody updates.
  EXPECT_FALSE(widget->texture());
}

TEST_F(UiEffectsTest, TheStillBlurChangesOnlyOnRequest) {
  const Ref<TextureWidget> box = stage.AddBox(nullptr, {-100, 0}, {80, 80}, Color::Red());
  Step();
  const auto blur = widget->owner().AddComponent<UIGaussianBlur>();
  EXPECT_EQ(widget->depth(), -2);
  EXPECT_EQ(widget->width(), 420);
  EXPECT_EQ(widget->height(), 310);
  EXPECT_EQ(widget->texture()->width(), 100);

  box->SetColor(Color::Blue());
  // The box ends at -100 + 40 = -60, so colour at -58 comes from the blur alone. It stays red,
  // although the box is blue by now, until Execute takes a new picture.
  EXPECT_GT(ColorOf(SettledPicture(), {-58, 0}).r, 0.1f);
  EXPECT_EQ(ColorOf(Screen::Capture(), {-58, 0}).b, 0);
  blur->Execute();
  EXPECT_GT(ColorOf(NextPicture(), {-58, 0}).b, 0.1f);

  blur->SetEnabled(false);
  blur->SetEnabled(true);
  // Enabling again may hold one texture, not a second beside the first.
  EXPECT_EQ(RenderTexture::temporariesInUse(), 1);
  DestroyImmediate(blur);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
  EXPECT_FALSE(widget->texture());
}

TEST_F(UiEffectsTest, WithoutItsShaderABlurShowsTheUiSharp) {
  // The shaders go before the blur is made, so that it has no chance to find its own.
  DropShaders();
  stage.AddBox(nullptr, {}, {40, 40});
  MakeDynamicBlur();
  Step(2);
  // The count is exact because a blur would mix the box's edge pixels with the black around them.
  EXPECT_EQ(CountPixels(WidgetsPicture(), Color::White()), 40 * 40);
}

TEST_F(UiEffectsTest, TheGradientBloomGlowsAroundAModelAtTheViewsSize) {
  HostLua();
  // The framework asks this Lua global for the anti-aliasing, and the 2 must turn up in the
  // companion's texture below. HostLua has to come before this first Run.
  Run("QualitySetting = {GetTextureAntiAliasing = function() return 2 end}");
  SceneObject& view = MakeModelView();
  view.GetComponent<Camera>()->backgroundColor = Color::Clear();
  SetGlobal("bloom", view.AddComponent<UIColorGradientBloom>());
  Run("bloom:SetBloomSize(3) bloom:OutPut() bloom.bloomColor = Color.New(0, 0, 1, 1) bloom.bloomFactor = 2");

  // The model ends at 20, so 23 lies in the glow. The glow has the blue of bloomColor and none of
  // the model's white.
  const Color glow = ColorOf(SettledPicture(), {23, 0});
  EXPECT_GT(glow.b, 0.2f);
  EXPECT_EQ(glow.r, 0);
  // The effect draws with a second camera, which it keeps as the first child of the view.
  const Ref<Camera> companion = view.transform().GetChild(0)->GetComponent<Camera>();
  EXPECT_EQ(companion->orthographicSize, 3);
  EXPECT_EQ(companion->targetTexture->width(), 200);
  EXPECT_EQ(companion->targetTexture->antiAliasing(), 2);
  EXPECT_EQ(companion->targetTexture->format(), RenderTextureFormat::ARGBHalf);
}

TEST_F(UiEffectsTest, ScriptsExchangeTheGradientBloomsSettingsAsText) {
  const auto bloom = MakeModelView().AddComponent<UIColorGradientBloom>();
  // The component reads the text during the step and replaces it with its settings as they then
  // are.
  const auto exchange = [&](std::string text) {
    bloom->outPutJson = std::move(text);
    Step();
    return bloom->outPutJson;
  };
  // A bloomColor of zeros is not taken over, so the answer shows the default colour.
  const std::string defaults = exchange(R"({"bloomColor": "0|0|0|0"})");
  EXPECT_EQ(defaults,
            R"({"bloomColor":"1|1|1|1","bloomColor2":"0|0|1|1","colorPos":0.0,"flowSpeed":0.0,"iterations":3,)"
            R"("blurSpread":1.0,"blurStrength":1.0,"downSample":2,"strength":0.01,"bloomFactor":1.0})");
  // A channel above 1 is taken as a part of 255, each by itself: 51 becomes 51 / 255 = 0.2, while
  // 0.5 and 1 stay.
  EXPECT_THAT(exchange(R"({"bloomColor": "255|0|0.5|255", "bloomColor2": "0|51|0|1", "colorPos": 0.25})"),
              HasSubstr(R"({"bloomColor":"1|0|0.5|1","bloomColor2":"0|0.2|0|1","colorPos":0.25)"));
  // A number that the text leaves out becomes 0 instead of keeping its value, which was 2.
  EXPECT_EQ(bloom->downSample, 0);

  exchange(defaults);
  // Cleared after the defaults are back, so that the warnings counted at the end come from the
  // texts below.
  log.Clear();
  for (const char* bad : {"{", "null", R"({"bloomColor": "1|1|1"})", R"({"bloomColor": "1|x|1|1"})"}) {
    EXPECT_EQ(exchange(bad), defaults) << bad;
  }
  EXPECT_THAT(exchange(R"({"bloomColor": "0|1|0|1"})"), HasSubstr(R"("0|1|0|1","bloomColor2":"0|0|1|1")"));
  EXPECT_EQ(log.texts(LogKind::Warning).size(), 5u);
}

TEST_F(UiEffectsTest, ThePartBloomAndTheHeroCameraEachReleaseTheirOwnTexture) {
  SceneObject& view = MakeModelView();
  const Image plain = SettledPicture("plain");
  // The base for the count below, where the bloom adds 1 + 3 * 2 + 1 = 8 draw calls with three
  // levels.
  const int plainDrawCalls = DrawCallsOfAFrame();
  Ref<UIPartBloom> bloom = view.AddComponent<UIPartBloom>();
  const Image picture = SettledPicture("bloom");
  // The square ends at 20, so the light at 24 is bloom.
  EXPECT_GT(ColorOf(picture, {24, 0}).r, 0.15f);
  EXPECT_NEAR(ColorOf(picture, {24, 0}).g, ColorOf(picture, {24, 0}).r, 0.02f) << "the background stays unseen";
  EXPECT_THAT(ColorOf(picture, {95, 45}), IsColor(Color::Black()));
  // The threshold, a blur and a sum for each level, and the combination.
  EXPECT_EQ(DrawCallsOfATidyFrame(), plainDrawCalls + 8);

  const auto hero = view.GetComponent<HeroAnimationCamera>();
  hero->ClearCameraTexture();
  hero->CreateCameraTexture();
  EXPECT_EQ(CountDifferences(SettledPicture("again"), picture), 0);
  // One texture is the hero camera's and one the bloom's; the texture replaced above must not be
  // left over.
  EXPECT_EQ(RenderTexture::temporariesInUse(), 2);

  DestroyImmediate(bloom);
  // Without the bloom, the widget has to show the hero camera's own texture again.
  EXPECT_EQ(CountDifferences(NextPicture(), plain), 0);
  bloom = view.AddComponent<UIPartBloom>();
  // The extremes of the level count must neither stop the drawing nor leave textures behind when
  // the view goes.
  for (const int levels : {0, INT_MAX}) {
    bloom->blurNum = levels;
    Step(2);
  }
  DestroyImmediate(&view);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(UiEffectsTest, WithoutItsShaderThePartBloomShowsTheModelPlain) {
  SceneObject& view = MakeModelView();
  // The view changes, so that a picture left over from an earlier frame shows.
  const auto showBackground = [&](float alpha) {
    view.GetComponent<Camera>()->backgroundColor = Color::Blue().WithAlpha(alpha);
    return SettledPicture(alpha > 0 ? "background" : "model");
  };
  const Image model = showBackground(0);
  const Image background = showBackground(1);
  // If the two pictures were alike, the comparisons after the shaders are dropped would prove
  // nothing.
  ASSERT_GT(CountDifferences(model, background), 0);

  DropShaders();
  view.AddComponent<UIPartBloom>();
  EXPECT_EQ(CountDifferences(showBackground(0), model), 0);
  EXPECT_EQ(CountDifferences(showBackground(1), background), 0);
  DestroyImmediate(&view);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(UiEffectsTest, WithoutAHeroCameraThePartBloomDrawsToTheScreen) {
  stage.AddBox(nullptr, {}, {40, 40}, Color::Red());
  const Image plain = NextPicture();
  const auto bloom = stage.camera->owner().AddComponent<UIPartBloom>();
  EXPECT_GT(ColorOf(Keep(NextPicture()), {24, 0}).r, 0.2f);
  // Nothing is brighter than white, so no pixel passes the threshold and nothing glows.
  bloom->colorThreshold = Color::White();
  EXPECT_EQ(CountDifferences(NextPicture(), plain), 0);
  // Black lets the red box through again, so only useBloom can then keep the glow away.
  bloom->colorThreshold = Color::Black();
  Step();
  bloom->useBloom = false;
  EXPECT_EQ(CountDifferences(NextPicture(), plain), 0);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

}  // namespace
}  // namespace kelt::test
