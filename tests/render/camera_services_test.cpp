/*
 * Drives the camera helpers mostly through the Lua scripts that use them, advances time in fixed
 * steps and checks the resulting camera, objects, stored preferences or pixels. The fixtures
 * publish their scene objects as Lua globals, so a script and the C++ around it work on the same
 * objects. Curve sets are added under a name, executed and then advanced by `Step`. The activation
 * registry is filled first and acts on visibility only after `InitScene`, when `Update` or
 * `UpdateAll` is called. The fade is observed through whole-screen pixel counts and the order of
 * its two callbacks.
 */
#include "app/game_config.h"
#include "app/util/local_prefs.h"
#include "platform/physics/box_collider.h"
#include "render/cameras/camera_active_mgr.h"
#include "render/cameras/camera_active_util.h"
#include "render/cameras/camera_curves_controller.h"
#include "render/cameras/camera_zoom.h"
#include "render/cameras/screen_effect.h"
#include "render/render_test.h"
#include "support/vectors.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;

class CameraCurvesTest : public RenderTest {
 protected:
  CameraCurvesTest() {
    camera->SetName("Main Camera");
    // Deliberately not the 39 that the controller's curves start from, so a test can tell the
    // map's value from the camera's own.
    camera->fieldOfView = 60;
    SetGlobal("rig", SceneObject::Create("Rig"));
    // Both tangents equal the slope, which keeps the curve straight and makes each expected value
    // a simple proportion: `Ramp(1.5, 15)` has slope 10 and gives 5 after half a second.
    Run(R"(curves = rig:AddComponent("CameraCurvesController")
           -- A straight line from 0 to `value`.
           function Ramp(seconds, value)
             local slope = value / seconds
             return require("cjson").encode{{X = 0, Y = 0, InTangent = slope, OutTangent = slope},
                                            {X = seconds, Y = value, InTangent = slope, OutTangent = slope}}
           end)");
  }
};

TEST_F(CameraCurvesTest, AFieldOfViewCurveAddsToTheMapsAndPutsItBackAfterItsMargin) {
  Run("curves:AddCurvesData('zoom', CurvesType.FieldOfView, Ramp(1.5, 15)) curves:ExecuteCurves('zoom')");
  Step(2, 0.25);
  EXPECT_NEAR(camera->fieldOfView, 39 + 5, 0.01);
  // This brings the total to the curve's 1.5 seconds. The three short steps add 0.06 seconds,
  // during which the end value still holds; the base of 39 returns only with the step after them.
  Step(4, 0.25);
  Step(3, 0.02);
  EXPECT_NEAR(camera->fieldOfView, 39 + 15, 0.01);
  Step();
  EXPECT_EQ(camera->fieldOfView, 39);

  Run("curves:AddCurvesData('zoom', CurvesType.FieldOfView, Ramp(1, -30), 50) curves:ExecuteCurves('zoom')");
  Step(2, 0.25);
  // The 5 is the first ramp's value at half a second, whereas the ramp passed here would give -15.
  // Adding a name again therefore keeps its curve but takes the new base of 50.
  EXPECT_NEAR(camera->fieldOfView, 50 + 5, 0.01);
  // Stopping a set restores its base at once, without a step. Unknown names must be ignored by
  // both calls.
  Run("curves:SetPlaying('zoom', false) curves:SetPlaying('unknown', true) curves:ExecuteCurves('unknown')");
  EXPECT_EQ(camera->fieldOfView, 50);
}

TEST_F(CameraCurvesTest, TheViewportComesBackAndAMovedCameraStays) {
  // A yaw of 90 degrees turns the camera's right axis to world -z, so a curve of 2 along its own x
  // axis shows up as -2 in z.
  camera->transform().SetEulerAngles({0, 90, 0});
  Run(R"(curves:AddCurvesData("slide", CurvesType.Rect, Ramp(0.5, 0.2), Ramp(1, 0.4))
         curves:AddCurvesData("nudge", CurvesType.Transform, Ramp(1, 2), "")
         curves:ExecuteCurves("slide") curves:ExecuteCurves("nudge"))");
  Step(3, 0.25);
  // At 0.75 seconds the x curve has been over for a quarter of a second and holds its 0.2, while
  // the y curve is still running at 0.4 * 0.75 = 0.3.
  EXPECT_NEAR(camera->rect.x, 0.2, 1e-3);
  EXPECT_NEAR(camera->rect.y, 0.3, 1e-3);
  Step(4, 0.25);
  EXPECT_EQ(camera->rect, (Rect{0, 0, 1, 1}));
  EXPECT_THAT(camera->transform().position(), IsAt({0, 0, -12}));
}

TEST_F(CameraCurvesTest, TheTextComesBackNormalisedAndABadOneKeepsTheCurve) {
  // Tangents left out become 0, and 0.2 comes back with the digits of the nearest float, so the
  // expected text below is longer than the input.
  Run(R"(curves:AddCurvesData("a", CurvesType.FieldOfView, '[{"Y": 0.2, "X": 1}]')
         data = curves:GetExecuteData().a.fieldOfViewData)");
  const std::string normalised = R"([{"X":1.0,"Y":0.20000000298023224,"InTangent":0.0,"OutTangent":0.0}])";
  for (const std::string text : {"", "null", "[{", "[1]", R"([{"X": "soon"}])"}) {
    // The long brackets with equals signs let a text contain quotes and square brackets. With
    // plain `[[` and `]]`, the text `[1]` would end the Lua string one character early.
    Run("data.outPutData = [==[" + text + "]==] data:Refresh()");
    EXPECT_EQ(Eval<std::string>("data.outPutData"), normalised) << text;
  }
  // Five bad texts give three messages, so two of them are turned down silently. All five leave
  // the last good curve in place.
  EXPECT_EQ(log.Count("数据格式错误！"), 3);
}

TEST_F(CameraCurvesTest, ASetWithoutACameraRunsItsTime) {
  // The set's clock must not depend on a camera: after one second the half-second curve has to
  // report that it is no longer playing.
  DestroyImmediate(camera);
  Run("curves:AddCurvesData('a', CurvesType.Transform, Ramp(0.5, 1), '') curves:ExecuteCurves('a')");
  Step(4, 0.25);
  EXPECT_FALSE(Eval<bool>("curves:GetExecuteData().a.isPlaying"));
}

TEST_F(CameraCurvesTest, TheEditorPlaysFromTheCamerasOwnStateAndKeepsTheViewportWholeWhileIdle) {
  Run(R"(editor = rig:AddComponent("CameraCurvesEditor")
         editor:SetJsonData(Ramp(1, 10)) editor:Execute(CurvesType.FieldOfView))");
  camera->rect.x = 0.5f;
  Step(2, 0.25);
  // The editor starts from the camera's 60 and not from 39, and at the end it leaves 70 in place
  // instead of restoring the start.
  EXPECT_NEAR(camera->fieldOfView, 65, 0.01);
  Step(4, 0.25);
  EXPECT_NEAR(camera->fieldOfView, 70, 0.01);
  EXPECT_EQ(camera->rect.x, 0);
  EXPECT_FALSE(Eval<bool>("editor.isPlaying"));
}

using CameraZoomTest = ClientTest;

TEST_F(CameraZoomTest, PutsBackAndStoresWhatTheConfigurationHadAtItsStart) {
  // No `CameraZoom` has been made in this test yet, so the call has to cope without a
  // configuration.
  CameraZoom::CameraResetDefault();
  const Ref<GameConfig> config = SceneObject::CreateTemplate("Main")->AddComponent<GameConfig>();
  // Each field gets a different offset, so two swapped fields would show in the results.
  const auto configure = [&](float base) {
    config->cameraAngle = base + 1;
    config->cameraDistance = base + 2;
    config->cameraLensRotation = base + 3;
  };
  const auto stored = [] {
    return Vector3{LocalPrefs::GetFloat("CAMERQ_ZOOM_ANGLE"), LocalPrefs::GetFloat("CAMERQ_ZOOM_DISTANCE"),
                   LocalPrefs::GetFloat("CAMERQ_ZOOM_ANGLE_Y")};
  };
  SceneObject::Create()->AddComponent<CameraZoom>()->gameConfig = config;
  configure(10);
  // No frame has run since the component was added, so the configuration's present values are
  // stored. After the `Step` below, the values captured at the start, 21 to 23, win over later
  // changes.
  CameraZoom::CameraResetDefault();
  EXPECT_THAT(stored(), IsAt({11, 12, 13}));

  configure(20);
  Step();
  configure(30);
  // A second component logs one error and must not replace the first one's captured values, even
  // though the configuration now holds 31 to 33.
  SceneObject::Create()->AddComponent<CameraZoom>()->SetEnabled(false);
  EXPECT_EQ(log.errors().size(), 1u);
  Run("CameraZoom.CameraResetDefault()");
  EXPECT_THAT(stored(), IsAt({21, 22, 23}));
  EXPECT_THAT((Vector3{config->cameraAngle, config->cameraDistance, config->cameraLensRotation}), IsAt({21, 22, 23}));
}

/// The camera sees x from -8 to 8.
class ActivationTest : public RenderTest {
 protected:
  Ref<SceneObject> Add(const std::string& name, float x) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->transform().SetPosition({x, 0, 0});
    SetGlobal(name, object);
    return object;
  }

  // Without a renderer or collider an object counts as a unit cube, so `a` spans 7.9 to 8.9 and
  // just reaches into the view although its centre lies outside. The other two are well out of
  // sight.
  Ref<SceneObject> a = Add("a", 8.4f), b = Add("b", 20), c = Add("c", 20);
};

TEST_F(ActivationTest, ShowsWhatIsInViewAndFollowsOnlyWhatCanMove) {
  Run(R"(CameraActiveMgr.AddActives({a, "no object", b}, 1, false) CameraActiveMgr.AddActive(c, 2, true)
         CameraActiveMgr.UpdateAll() CameraActiveMgr.Update(1))");
  const auto shown = [&] { return std::vector{a->activeSelf(), b->activeSelf(), c->activeSelf()}; };
  EXPECT_THAT(shown(), ElementsAre(true, true, true)) << "there is no camera yet";
  // `Update(1)` handles type 1 alone, so `c`, which has type 2, stays shown until `UpdateAll`.
  Run("CameraActiveMgr.InitScene() CameraActiveMgr.Update(1)");
  EXPECT_THAT(shown(), ElementsAre(true, false, true));
  CameraActiveMgr::UpdateAll();
  EXPECT_THAT(shown(), ElementsAre(true, false, false));

  // Both objects now stand in view, but `b` was registered as unable to move and is still judged
  // by its old bounds. `TestPlanesAABB` reads the present ones and finds it visible.
  b->transform().SetPosition({});
  c->transform().SetPosition({});
  CameraActiveMgr::UpdateAll();
  EXPECT_THAT(shown(), ElementsAre(true, false, true));
  Run("assert(CameraActiveMgr.TestPlanesAABB(b) and not CameraActiveMgr.TestPlanesAABB(nil))");

  // `a` leaves the registry first, so disabling type 1 no longer hides it, and without a camera
  // `UpdateAll` leaves the others as they were.
  Run("CameraActiveMgr.RemoveActive(a) CameraActiveMgr.EnableType(1, false)");
  DestroyImmediate(camera);
  CameraActiveMgr::UpdateAll();
  EXPECT_THAT(shown(), ElementsAre(true, false, true));
}

TEST_F(ActivationTest, AHandlerTakesTheResultsAndMayChangeTheRegistry) {
  // While a handler is set it receives the visibility and the manager does not switch the objects
  // itself, which is why `b` stays active though it is reported as out of view.
  Run(R"(function Walk(during)
           local seen = ""
           CameraActiveMgr.Clear() CameraActiveMgr.InitScene()
           CameraActiveMgr.AddActives({a, b, c}, 1, false)
           CameraActiveMgr.SetHandler(1, function(go, visible)
             seen = seen .. go.name .. (visible and "+" or "-")
             during(go)
           end)
           CameraActiveMgr.UpdateAll()
           return seen
         end)");
  // Changes made during the walk must neither skip nor repeat an object: removing a later one
  // drops its call, `Clear` ends the walk, and one that is removed and added again is not visited
  // twice.
  const std::pair<std::string, std::string> cases[] = {
      {"", "a+b-c-"},
      {"CameraActiveMgr.RemoveActive(go)", "a+b-c-"},
      {"CameraActiveMgr.RemoveActive(c)", "a+b-"},
      {"CameraActiveMgr.Clear()", "a+"},
      {"CameraActiveMgr.RemoveActive(go) CameraActiveMgr.AddActive(go, 1)", "a+b-c-"}};
  for (const auto& [during, seen] : cases) {
    EXPECT_EQ(Eval<std::string>("Walk(function(go) " + during + " end)"), seen) << during;
    EXPECT_TRUE(b->activeSelf());
  }
  // Once the handler is gone, the same walk goes on with the default behaviour and hides `b`.
  EXPECT_EQ(Eval<std::string>("Walk(function() CameraActiveMgr.SetHandler(1, nil) end)"), "a+");
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(ActivationTest, TheLimitStopsSingleObjectsAndOnlyReportsLists) {
  // The second single object exceeds the limit of 1 and is refused. The list below is reported
  // too, but its objects are still added.
  Run("CameraActiveMgr.maxActive = 1 CameraActiveMgr.AddActive(a, 1) CameraActiveMgr.AddActive(b, 1)");
  // The report counts objects by name, so giving `c` the name of `a` yields `a-2`.
  c->SetName("a");
  CameraActiveMgr::AddActives({b, c}, 1, false);
  CameraActiveMgr::AddActives({a}, 1, false);
  EXPECT_THAT(TakeErrors(),
              ElementsAre("AddActives max,outprintGos=a-2,b-1,", "AddActives Exists, go=" + a->ToString()));

  for (const Ref<SceneObject>& object : {a, b, c}) DestroyImmediate(object);
  CameraActiveMgr::EnableType(1, true);
  const Ref<SceneObject> d = Add("d", 0);
  // `d` can be registered only if the destroyed objects no longer count towards the limit.
  // Disabling the type hides registered objects, which makes the registration visible here.
  Run("CameraActiveMgr.AddActive(d, 1) CameraActiveMgr.EnableType(1, false)");
  EXPECT_FALSE(d->activeSelf()) << "the dead have made room";
}

TEST_F(ActivationTest, BoundsComeFromTheRendererThenTheColliderThenThePosition) {
  EXPECT_EQ(CameraActiveMgr::GetBounds(*b), (Bounds{{20, 0, 0}, {1, 1, 1}}));
  const Ref<BoxCollider> box = b->AddComponent<BoxCollider>();
  box->SetCenter({0, 1, 0});
  b->transform().SetLocalScale({2, 3, 4});
  const Ref<MeshRenderer> shape = MakeShape(Mesh::Cube(), Material::Default(), {});
  shape->transform().SetParent(&b->transform());
  // The collider's unit size takes the scale and becomes 2 x 3 x 4, while its centre offset of 1
  // is added unscaled. A renderer centred on the origin is passed over until it moves.
  EXPECT_EQ(CameraActiveMgr::GetBounds(*b), (Bounds{{20, 1, 0}, {2, 3, 4}})) << "the renderer lies at the origin";
  shape->transform().SetPosition({5, 0, 0});
  EXPECT_THAT(CameraActiveMgr::GetBounds(*b).center, IsAt({5, 0, 0}));

  // A frustum has six planes, so a span of five must be refused before anything is written past
  // its end.
  std::array<Plane, 5> tooFew;
  EXPECT_THROW(CameraActiveUtil::CalculateFrustumPlanes(tooFew, {}), Error);
}

class ScreenFadeTest : public RenderTest {
 protected:
  ScreenFadeTest() {
    Run(R"(told = ""
           function Fade(fadeIn, fadeOut, wait)
             ScreenEffect.instance:Fade(function() told = told .. "end" end, function() told = told .. "middle " end,
                                        Color.New(1, 0, 0, 0.5), fadeIn, fadeOut, wait)
           end)");
    Step(1, 0.25);
  }
};

TEST_F(ScreenFadeTest, RisesToTheColoursAlphaHoldsAndFalls) {
  Run("Fade(1, 0.5, 0.5)");
  // Red over black equals the current alpha. It rises by 0.5 / 4 = 0.125 a frame, holds at 0.5 and
  // falls by 0.25 a frame. Each callback comes one frame after its level is first shown: "middle"
  // after the peak, "end" after zero.
  const std::pair<float, std::string> frames[] = {{0.25f, ""},       {0.375f, ""},      {0.5f, ""},
                                                  {0.5f, "middle "}, {0.5f, "middle "}, {0.25f, "middle "},
                                                  {0, "middle "},    {0, "middle end"}};
  for (const auto& [red, told] : frames) {
    Step(1, 0.25);
    EXPECT_EQ(CountPixels(Screen::Capture(), {red, 0, 0}), 160 * 100) << red;
    EXPECT_EQ(Eval<std::string>("told"), told);
  }
  EXPECT_TRUE(ScreenEffect::instance()->owner().keptAcrossScenes());
}

TEST_F(ScreenFadeTest, CallsBackAtOnceWithoutTimeAndStillWithoutItsShader) {
  DropShaders();
  // Zero, not-a-number and negative durations all count as no time, so both callbacks run, in
  // order, before `Fade` returns.
  EXPECT_EQ(Run("Fade(0, 0 / 0, -1) return told").ToText(), "middle end");
  Run("told = '' Fade(0.5, 0.5, 0)");
  EXPECT_THAT(ColorNowAt(), IsColor(Color::Black()));
  Step(5, 0.25);
  EXPECT_EQ(Eval<std::string>("told"), "middle end");
}

}  // namespace
}  // namespace kelt::test
