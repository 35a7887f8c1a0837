/*
 * Checks by pixels, taps and raycasts that a guide mask dims all but its target and lets input
 * reach only that target, and that effects on a camera run in order and end when they should. The
 * mask fixtures lay a UI camera over a white scene and add two buttons or two props in plain
 * colours, so that a dimmed colour shows the strength of the shade. A typical test takes a
 * picture, switches a mask on from a script and compares; after a stop, picture and input have to
 * be as before.
 */
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/physics/box_collider.h"
#include "render/masks/camera_effect.h"
#include "render/masks/guide_mask_effect.h"
#include "render/masks/guide_scene_mask_effect.h"
#include "render/render_test.h"
#include "support/ui_stage.h"
#include "support/vectors.h"
#include "ui/scene.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Priority = CameraPostRender::PostRenderPriority;

// Notes its name in a list that the test owns. The pointer starts as null, so it has to be set
// before the first frame in which the effect runs.
struct Recorder final : PostRenderEffectBase {
  void DoPostRender() override { calls->push_back(name()); }
  std::vector<std::string>* calls = nullptr;
};

using PostRenderTest = RenderTest;

TEST_F(PostRenderTest, RunsACamerasEnabledEffectsByPriorityAndThenByAge) {
  std::vector<std::string> calls;
  const auto add = [&](const char* name, const Ref<Camera>& on, Priority priority) {
    const Ref<Recorder> effect = SceneObject::Create(name)->AddComponent<Recorder>();
    effect->calls = &calls;
    effect->AddPostRenderEffect(*on, priority);
    return effect;
  };
  // The exchange empties the list, so a frame's result holds nothing from the frame before.
  const auto callsOfAFrame = [&] {
    Step();
    return std::exchange(calls, {});
  };
  // A disabled camera draws nothing, so an effect that hangs on it must not show up in the calls.
  const Ref<Camera> idle = SceneObject::Create()->AddComponent<Camera>();
  idle->SetEnabled(false);
  // Added first but expected last: by age alone the order would be late, first, second.
  const Ref<Recorder> late = add("late", camera, Priority::GuideMaskEffect);
  const Ref<Recorder> first = add("first", camera, Priority::GuideSceneMaskEffect);
  const Ref<Recorder> second = add("second", camera, Priority::GuideSceneMaskEffect);
  add("elsewhere", idle, Priority::GrabPass);
  EXPECT_THAT(callsOfAFrame(), ElementsAre("first", "second", "late"));

  // Two ways to silence an effect: disabling keeps its place on the camera, while deleting takes
  // it off the camera.
  first->SetEnabled(false);
  late->DelPostRenderEffect();
  EXPECT_THAT(callsOfAFrame(), ElementsAre("second"));

  // "first" returns without being added again. A destroyed effect, and a camera destroyed with an
  // effect still on it, must leave nothing behind that the next frame would call.
  first->SetEnabled(true);
  DestroyImmediate(second);
  DestroyImmediate(&idle->owner());
  EXPECT_THAT(callsOfAFrame(), ElementsAre("first"));
}

/// A white scene under a UI of 400 by 300 pixels.
class MaskTest : public RenderTest {
 protected:
  MaskTest() {
    // The main camera draws layer 0 only, and its white background is what the tests later look
    // for as the unshaded part.
    camera->cullingMask = Layers::Bit(0);
    camera->backgroundColor = Color::White();
    ui.camera->owner().SetTag("UICamera2D");
    // Clearing depth alone keeps the scene's colours under the UI, and the higher depth makes this
    // camera draw after the main one.
    ui.camera->clearFlags = CameraClearFlags::Depth;
    ui.camera->depth = 1;
    SceneObject::Create("Scene")->AddComponent<Scene>();
    Step();
  }

  UiStage ui;
};

class UiMaskTest : public MaskTest {
 protected:
  // The boxes are 60 wide, so they span 70 to 130 and -30 to 30 and never overlap; a tap can only
  // mean one of them.
  static constexpr Vector2 kOk = {100, 0}, kCancel = {0, 0};

  // The callback keeps a pointer to the fixture, so it must not outlive the test. The global lets
  // scripts name the button directly.
  Ref<TextureWidget> AddButton(const std::string& name, Vector2 position, Color color) {
    const Ref<TextureWidget> box = ui.AddBox(nullptr, position, {60, 40}, color);
    UiListener::Get(&box->owner())->onClick.Add([this, name](Ref<SceneObject>) { clicks.push_back(name); });
    SetGlobal(name, Ref(&box->owner()));
    return box;
  }
  // Taps "ok" before "cancel", so the answer comes in that order, and a blocked button is simply
  // missing from it. The steps give a click time to arrive, and the exchange leaves the list empty
  // for the next call.
  std::vector<std::string> TapBoth() {
    for (const Vector2 position : {kOk, kCancel}) {
      ui.Click(position);
      Step(3);
    }
    return std::exchange(clicks, {});
  }
  Color At(const Image& picture, Vector2 position) const { return ColorAt(picture, ui.ToScreen(position)); }

  std::vector<std::string> clicks;
  // These initialisers already use ui, which works because the base class is built first.
  Ref<TextureWidget> ok = AddButton("ok", kOk, Color::Green());
  Ref<TextureWidget> cancel = AddButton("cancel", kCancel, Color::Red());
};

TEST_F(UiMaskTest, DimsAllButTheFocusedButtonAndTheWindowAndOnlyThatButtonTakesTaps) {
  const Image before = NextPicture();
  // The last four numbers are the window in parts of the screen: 0.1 * 400 = 40, 0.2 * 300 = 60,
  // and a size of 40 by 180. The 0.5 is the shade, which turns white into {0.5, 0.5, 0.5}.
  Run("GuideMaskEffect.ApplyGuideMaskEffect({'no object', ok}, 0.5, 0.1, 0.2, 0.1, 0.6)");
  const Image masked = Keep(NextPicture());
  EXPECT_EQ(FindPixels(masked, Color::White()), (Rect{40, 60, 40, 180}));
  EXPECT_EQ(FindPixels(masked, Color::Green()), FindPixels(before, Color::Green()));
  // Grey is the whole screen less the window and the two buttons: 120000 - 7200 - 4800 = 108000.
  EXPECT_EQ(CountPixels(masked, {0.5f, 0.5f, 0.5f}), 400 * 300 - 40 * 180 - 2 * 60 * 40);
  EXPECT_THAT(At(masked, kCancel), IsColor({0.5f, 0, 0}));
  EXPECT_THAT(TapBoth(), ElementsAre("ok"));

  Run("GuideMaskEffect.StopGuideMaskEffect() assert(GuideMaskEffect.instance == nil)");
  EXPECT_EQ(CountDifferences(NextPicture(), before), 0);
  EXPECT_THAT(TapBoth(), ElementsAre("ok", "cancel"));
  EXPECT_FALSE(SceneObject::Find("GuideMaskEffect"));
}

TEST_F(UiMaskTest, ApplyingAgainReplacesTheTargetsAndClosesTheWindow) {
  Run("GuideMaskEffect.ApplyGuideMaskEffect({ok, cancel}, 0.5, 0.1, 0.2, 0.1, 0.6)");
  Step();
  // This call names no window, so the earlier one must close. With true instead of a number the
  // shade is 0.6, which leaves 0.4 of the green.
  Run("GuideMaskEffect.ApplyGuideMaskEffect({cancel}, true)");
  Step(2);
  const Image masked = NextPicture();
  EXPECT_EQ(CountPixels(masked, Color::White()), 0);
  EXPECT_THAT(At(masked, kOk), IsColor({0, 0.4f, 0}));
  EXPECT_THAT(At(masked, kCancel), IsColor(Color::Red()));
  EXPECT_THAT(TapBoth(), ElementsAre("cancel"));
}

TEST_F(UiMaskTest, HoldsOneTouchLockAlsoWhenItDrawsNoShade) {
  const Image before = NextPicture();
  // The test takes a lock of its own first, to tell apart whether the mask gives back just the one
  // it took.
  Scene::SetDisableTouch(true);
  Run("GuideMaskEffect.ApplyGuideMaskEffect({ok}, false, 0.9)");
  EXPECT_EQ(CountDifferences(NextPicture(), before), 0);
  // Without shaders there is no shade even when one is asked for, yet taps must still be limited
  // to the target.
  DropShaders();
  Run("GuideMaskEffect.StopGuideMaskEffect() GuideMaskEffect.ApplyGuideMaskEffect({ok}, true)");
  EXPECT_EQ(CountDifferences(NextPicture(), before), 0);
  EXPECT_THAT(TapBoth(), ElementsAre("ok"));

  // The second stop has no lock to release. If it released one all the same, the test's own lock
  // would be gone and the taps would get through.
  Run("GuideMaskEffect.StopGuideMaskEffect() GuideMaskEffect.StopGuideMaskEffect()");
  EXPECT_THAT(TapBoth(), IsEmpty());
  Scene::SetDisableTouch(false);
  EXPECT_THAT(TapBoth(), ElementsAre("ok", "cancel"));
}

TEST_F(UiMaskTest, LooksTheSameWithAntiAliasingAndThroughAnImageEffect) {
  Run("GuideMaskEffect.ApplyGuideMaskEffect({ok}, true)");
  const Image masked = NextPicture();
  QualitySettings::antiAliasing = 4;
  EXPECT_EQ(CountDifferences(NextPicture(), masked), 0);
  // An effect without a shader passes the picture on, so any difference here would come from the
  // detour through another render target.
  ui.camera->owner().AddComponent<CameraEffect>();
  EXPECT_EQ(CountDifferences(NextPicture(), masked), 0);
  EXPECT_THAT(TapBoth(), ElementsAre("ok"));
}

TEST_F(UiMaskTest, NestedTargetsComeBackToTheirPlane) {
  // As a child of "ok", "cancel" is carried along by any shift of its parent. Undoing the shifts
  // must not count that movement twice, also when the child is listed first.
  cancel->transform().SetParent(&ok->transform());
  Run("GuideMaskEffect.ApplyGuideMaskEffect({cancel, ok}, true)");
  Step(2);
  GuideMaskEffect::StopGuideMaskEffect();
  EXPECT_NEAR(ok->transform().position().z, 0, 1e-3);
  EXPECT_NEAR(cancel->transform().position().z, 0, 1e-3);
}

TEST_F(UiMaskTest, SurvivesItsCameraBeingHiddenAndIsAnErrorWithoutOne) {
  Run("GuideMaskEffect.ApplyGuideMaskEffect({ok}, true)");
  const Image masked = NextPicture();
  // Hiding the UI has to release the touch lock, or the game would stay blocked; showing it again
  // brings the mask back without a new call.
  ui.root->owner().SetActive(false);
  Step();
  EXPECT_FALSE(Scene::disableTouch());
  ui.root->owner().SetActive(true);
  Step();
  EXPECT_EQ(CountDifferences(NextPicture(), masked), 0);

  // Here no step follows, so the lock must be released in the course of the destruction itself.
  DestroyImmediate(&ui.root->owner());
  EXPECT_FALSE(Scene::disableTouch());
  EXPECT_THAT(ErrorOf("GuideMaskEffect.ApplyGuideMaskEffect({}, true)"), testing::HasSubstr("UIRootMirv/Camera"));
}

class SceneMaskTest : public MaskTest {
 protected:
  // The props are 3 wide and span -4.5 to -1.5 and 1.5 to 4.5, so the origin shows bare
  // background.
  static constexpr Vector3 kChest = {-3, 0, 0}, kTree = {3, 0, 0};

  SceneMaskTest() { camera->owner().AddComponent<EventCamera>()->eventType = EventCamera::EventType::World; }

  Ref<SceneObject> AddProp(const std::string& name, Color color, Vector3 position) {
    const Ref<SceneObject> prop = &MakeSquare(color, position, 3)->owner();
    prop->AddComponent<BoxCollider>();
    SetGlobal(name, prop);
    return prop;
  }
  // Projects the point to the screen and casts from there, as a tap would. The reference is empty
  // when the ray finds nothing that may take input.
  Ref<SceneObject> HitAt(Vector3 point) const {
    const Vector3 onScreen = camera->WorldToScreenPoint(point);
    return EventCamera::Raycast({onScreen.x, onScreen.y}).object;
  }

  Ref<SceneObject> chest = AddProp("chest", Color::Red(), kChest);
  Ref<SceneObject> tree = AddProp("tree", Color::Green(), kTree);
};

TEST_F(SceneMaskTest, DarkensAllButWhatShowsOfTheTargetAndOnlyThatTakesInput) {
  // The fence stands nearer to the camera and covers the chest's lower left corner, but not its
  // centre. There the fence has to be dark, since the target is lit only where it can be seen.
  const Vector3 fence = {-4, -1, -1};
  MakeSquare(Color::Blue(), fence, 1.5f);
  const Image before = NextPicture();
  Run("GuideSceneMaskEffect.ApplyGuideSceneMaskEffect(chest, true)");
  const Image masked = Keep(NextPicture());
  EXPECT_THAT(ColorAtPoint(masked, camera, kChest), IsColor(Color::Red()));
  EXPECT_THAT(ColorAtPoint(masked, camera, fence), IsColor({0, 0, 0.2f}));
  EXPECT_THAT(ColorAtPoint(masked, camera, kTree), IsColor({0, 0.2f, 0}));
  EXPECT_THAT(ColorAtPoint(masked, camera, {}), IsColor({0.2f, 0.2f, 0.2f}));
  EXPECT_EQ(HitAt(kChest), chest);
  EXPECT_FALSE(HitAt(kTree));
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
  // Half of the 400 pixels, and two thirds of them rounded down from 266.7.
  EXPECT_EQ(Eval<int>("RenderTextureMgr.instance:CreateScreenBlurRT().width"), 200);
  EXPECT_EQ(Eval<int>("RenderTextureMgr.instance:CreateScreenRT().width"), 266);

  Run("GuideSceneMaskEffect.StopGuideSceneMaskEffect()");
  EXPECT_EQ(CountDifferences(NextPicture(), before), 0);
  // The target has to end on the layer it came from.
  EXPECT_EQ(chest->layer(), 0);
  EXPECT_EQ(HitAt(kTree), tree);
  EXPECT_FALSE(SceneObject::Find("xx"));
}

TEST_F(SceneMaskTest, MovesToAnotherTargetAlsoAcrossAStopInTheSameFrame) {
  Run("GuideSceneMaskEffect.ApplyGuideSceneMaskEffect(chest) GuideSceneMaskEffect.ApplyGuideSceneMaskEffect(tree)");
  EXPECT_EQ(chest->layer(), 0);
  // No frame passes between the stop and the new call, so the end of the old mask must not take
  // the new one with it.
  Run("GuideSceneMaskEffect.StopGuideSceneMaskEffect() GuideSceneMaskEffect.ApplyGuideSceneMaskEffect(tree)");
  Step();
  EXPECT_THAT(ColorNowAt(kTree), IsColor(Color::Green()));
  EXPECT_THAT(ColorNowAt(kChest), IsColor({0.2f, 0, 0}));
  EXPECT_FALSE(HitAt(kChest));

  GuideSceneMaskEffect::StopGuideSceneMaskEffect();
  EXPECT_EQ(HitAt(kChest), chest);
}

class ShockWaveTest : public RenderTest {
 protected:
  ShockWaveTest() {
    Screen::SetResolution(300, 300);
    for (int stripe = -4; stripe <= 4; ++stripe) {
      // Stripes half a unit wide, one unit apart, give a sideways shift edges to show up on; a
      // plain surface would look the same before and after.
      MakeSquare(Color::White(), {static_cast<float>(stripe), 0, 0})->transform().SetLocalScale({0.5f, 10, 1});
    }
    // The effect already exists here, through its member initialiser, but has no shader yet and so
    // leaves the picture alone.
    calm = NextPicture();
    wave->SetEnabled(false);
  }

  // Along the middle row, between two distances from the centre.
  int ChangedPixels(const Image& picture, int from, int to) const {
    // Column 150 is the centre of the 300 pixels, and only the right half is looked at: from 0 to
    // 60 means columns 150 to 209.
    int changed = 0;
    for (int x = 150 + from; x < 150 + to; ++x) changed += picture.At(x, 150) != calm.At(x, 150);
    return changed;
  }

  Image calm;
  Ref<CameraEffect> wave = camera->owner().AddComponent<CameraEffect>();
};

TEST_F(ShockWaveTest, ARingRunsOutwardsAndThenTheEffectEnds) {
  wave->shader = Resourcer::GetShader("Custom/ShockWave");
  wave->waveWidth = 0.15f;
  wave->totalFactor = 20;
  // Enabled only after the shader is set, because without one the effect would switch itself off
  // at the first picture.
  wave->SetEnabled(true);
  StepSeconds(0.2);
  const Image early = Keep(NextPicture(), "early");
  EXPECT_GT(ChangedPixels(early, 0, 60), 0);
  EXPECT_EQ(ChangedPixels(early, 90, 150), 0);
  StepSeconds(0.7);
  const Image late = Keep(NextPicture(), "late");
  // The ring leaves no trace behind it: at about 0.9 seconds the middle is calm again.
  EXPECT_EQ(ChangedPixels(late, 0, 60), 0);
  EXPECT_GT(ChangedPixels(late, 90, 150), 0);

  // The steps add up to 2.3 seconds, when the effect still runs, and then to 2.6, when it must
  // have ended by itself.
  StepSeconds(1.4);
  EXPECT_TRUE(wave->enabled());
  StepSeconds(0.3);
  EXPECT_FALSE(wave->enabled());
}

TEST_F(ShockWaveTest, WithoutAShaderItPassesThePictureOnAndDisablesItself) {
  wave->SetEnabled(true);
  EXPECT_EQ(CountDifferences(NextPicture(), calm), 0);
  EXPECT_FALSE(wave->enabled());
}

}  // namespace
}  // namespace kelt::test
