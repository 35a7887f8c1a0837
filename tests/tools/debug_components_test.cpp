#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/base/byte_writer.h"
#include "platform/base/random.h"
#include "platform/gfx/lighting/light.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/lighting/render_settings.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/gui/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/reflect/settings.h"
#include "platform/world/layers.h"
#include "scene/grid/grid.h"
#include "scene/grid/map_obstacle.h"
#include "support/client_test.h"
#include "support/drawing_test.h"
#include "tools/debug/map_debug.h"
#include "tools/debug/role_scene_test.h"
#include "tools/debug/show_effect_form_exl.h"
#include "tools/debug/show_fps.h"
#include "tools/debug/system_quality_seting.h"
#include "tools/debug/test_fx_windowbug.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;

class DebugComponents : public Drawing<ClientTest> {
 protected:
  DebugComponents() { Screen::SetResolution(480, 400); }

  template <class T>
  static Ref<T> Add() {
    return SceneObject::Create()->AddComponent<T>();
  }

  /// In pixels from the upper left corner.
  static void Click(float x, float y) {
    Input::InjectClick({x, static_cast<float>(Screen::height()) - y});
    Step(2);
  }

  static int LitPixels(const Image& picture) {
    return Screen::width() * Screen::height() - CountPixels(picture, Color::Black());
  }

  /// A slab whose top is at that height.
  static void AddGround(float height) {
    const Ref<BoxCollider> ground = Add<BoxCollider>();
    ground->owner().SetLayer(Layers::NameToLayer("Phy"));
    ground->SetCenter({0, height - 0.5f, 0});
    ground->SetSize({100, 1, 100});
  }
};

TEST_F(DebugComponents, TheMeterAveragesItsMeasurements) {
  const Ref<ShowFPS> meter = Add<ShowFPS>();
  Step(3, 0.2);
  EXPECT_THAT(meter->text(), ::testing::MatchesRegex("FPS:0.00,avgFPS:0.00,Mem:[0-9]+kb"));
  Step(1, 0.4);  // The fourth frame, 0.8 s after the start.
  Step(3, 0.25);
  EXPECT_THAT(meter->text(), ::testing::StartsWith("FPS:4.00,avgFPS:4.50,"));
  EXPECT_GT(LitPixels(Keep(NextPicture())), 300);
}

TEST_F(DebugComponents, ClicksOnTheShadowPanelChangeTheSettings) {
  const Ref<SystemQualitySeting> panel = Add<SystemQualitySeting>();
  const int collapsed = LitPixels(NextPicture());
  EXPECT_EQ(collapsed, 150 * 25);
  const auto choose = [](int menu, int choice) {
    Click(75, static_cast<float>(120 + 30 * menu));
    Click(275, static_cast<float>(60 + 30 * choice));
  };
  choose(0, 0);
  EXPECT_EQ(panel->Projection, "Stable Fit");

  Click(75, 10);
  choose(3, 2);
  choose(0, 0);
  choose(1, 2);
  choose(2, 4);
  Click(275, 60);  // The choice has closed its menu.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(QualitySettings::shadowProjection, ShadowProjection::CloseFit);
  EXPECT_EQ(QualitySettings::shadowCascades, 4);
  EXPECT_EQ(QualitySettings::shadowDistance, 170);
  EXPECT_THAT((std::vector{panel->Projection, panel->Cascades, panel->Distance, panel->Levels}),
              ElementsAre("Close Fit", "Four Cascades", "170", QualitySettings::names()[2]));

  Click(75, 210);
  EXPECT_GT(LitPixels(Keep(NextPicture())), 11 * collapsed);
  Click(75, 10);
  EXPECT_EQ(LitPixels(NextPicture()), collapsed);
}

TEST_F(DebugComponents, TheShadowPanelsChoicesChangeTheShadowsOnScreen) {
  // The scene takes a strip on the right that the panel leaves free.
  camera->rect = {0.75f, 0, 0.25f, 1};
  camera->orthographic = false;
  camera->transform().SetPosition({-1, 9, -3});
  camera->transform().SetForward(Vector3{-1, 0, 0} - camera->transform().position());
  RenderSettings::ambientLight = Color::Gray() * 0.5f;
  MakeShape(Mesh::Cube(), MakeMaterial(Color::White(), Shader::kLit), {0, -0.5f, 0})
      ->transform()
      .SetLocalScale({40, 1, 40});
  MakeShape(Mesh::Cube(), MakeMaterial(Color::White(), Shader::kLit), {0, 1, 0});
  const Ref<Light> sun = Add<Light>();
  sun->transform().SetEulerAngles({40, -70, 0});
  sun->intensity = 0.5f;
  sun->shadows = LightShadows::Soft;
  QualitySettings::SetQualityLevel(3);
  Add<SystemQualitySeting>();
  Click(75, 10);

  const auto scene = [](const Image& picture) {
    Image strip = Image::Filled(Screen::width() / 4, Screen::height(), {});
    for (int y = 0; y < strip.height; ++y) {
      for (int x = 0; x < strip.width; ++x) strip.At(x, y) = picture.At(x + 3 * Screen::width() / 4, y);
    }
    return strip;
  };
  const auto choose = [](int menu, int choice) {
    Click(75, static_cast<float>(120 + 30 * menu));
    Click(275, static_cast<float>(60 + 30 * choice));
  };
  Image before = scene(Keep(NextPicture(), "good"));
  for (const auto& [menu, choice] : {std::pair{1, 0}, std::pair{2, 4}, std::pair{0, 0}}) {
    choose(menu, choice);
    const Image after = scene(Keep(NextPicture(), fmt::format("menu-{}-choice-{}", menu, choice)));
    EXPECT_GT(CountDifferences(before, after, 0.01f), 20) << "menu " << menu << ", choice " << choice;
    before = after;
  }
}

TEST_F(DebugComponents, ADisabledButtonIgnoresClicksAndLeavesTheNextOneWorking) {
  struct Overlay : Component, ImmediateGuiHandler {
    void OnGUI() override {
      if (Test_FX_windowbug::GUIButton1({0, 0, 50, 20}, "off", false)) clicked += "off";
      if (Test_FX_windowbug::GUIButton1({0, 30, 50, 20}, "on", true)) clicked += "on";
    }
    std::string clicked;
  };
  const Ref<Overlay> overlay = Add<Overlay>();
  Click(10, 10);
  Click(10, 40);
  EXPECT_EQ(overlay->clicked, "on");
}

TEST_F(DebugComponents, TheEffectListTakesNamesInPairs) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}}, {"fire,hand,ice,foot ", {"fire,hand", "ice,foot"}}, {"fire,hand,ice", {"fire,hand"}}};
  for (const auto& [all, pairs] : cases) {
    const Ref<ShowEffectFormExl> list = Add<ShowEffectFormExl>();
    list->all = all;
    Step();
    EXPECT_EQ(list->effectAndNode, pairs);
  }
}

TEST_F(DebugComponents, TheBatchingTestJoinsTheMeshesBelowIt) {
  const Ref<SceneObject> root = SceneObject::Create();
  const Ref<Material> material = MakeMaterial(Color::Red());
  for (const float x : {-3.0f, 0.0f, 3.0f}) {
    MakeShape(Mesh::Cube(), material, {x, 0, 0})->transform().SetParent(&root->transform());
  }
  const int separate = DrawCallsOfAFrame();
  root->AddComponent("TestCombine");
  EXPECT_EQ(DrawCallsOfAFrame(), separate - 2);
}

class RolePreview : public DebugComponents {
 protected:
  RolePreview() {
    DestroyImmediate(Ref(&camera->owner()));
    const Ref<AnimatorController> controller = New<AnimatorController>();
    controller->SetStates({{"run"}, {"stand"}});
    animator->SetController(controller);
    Step();
    camera = SceneObject::Find("Main Camera")->GetComponent<Camera>();
  }

  void ExpectCameraToFace(Vector3 centre, float distance) const {
    const Transform& lens = camera->transform();
    EXPECT_LT(Vector3::Distance(lens.position() + lens.forward() * distance, centre), 0.01f);
  }

  Ref<RoleSceneTest> role = Add<RoleSceneTest>();
  Ref<Animator> animator = role->owner().AddComponent<Animator>();
};

TEST_F(RolePreview, AClickOnTheGroundSendsTheRoleThere) {
  Click(240, 300);  // Into the void.
  EXPECT_EQ(animator->currentState(), "stand");

  Add<BoxCollider>()->SetSize({100, 0, 100});
  Input::InjectClick(camera->WorldToScreenPoint({0, 0, 4.2f}).xy());
  Step(2);
  EXPECT_EQ(animator->currentState(), "run");
  EXPECT_NEAR(role->transform().position().z, 1, 0.01f);
  EXPECT_NEAR(role->transform().forward().z, 1, 0.01f);

  Step(20);
  EXPECT_EQ(animator->currentState(), "stand");
  EXPECT_NEAR(role->transform().position().z, 3.5f, 0.01f);
  ExpectCameraToFace({0, 2, 3.5f}, 12);
}

TEST_F(RolePreview, TheRightButtonOrbitsAndTheWheelZoomsWithinLimits) {
  EXPECT_EQ(camera->fieldOfView, 40);
  Input::InjectMouseButton(1, true, {100, 100});
  Step();
  Input::InjectMouseMove({160, 130});
  Step(2);
  Input::InjectMouseButton(1, false, {160, 130});
  Step();
  Input::InjectMouseMove({0, 0});
  Step();
  EXPECT_LT(Quaternion::Angle(camera->transform().rotation(), Quaternion::Euler(40, -35, 0)), 0.1f);

  for (const auto& [notches, distance] : {std::pair(10.0f, 10.0f), {100, 5}, {-500, 20}}) {
    Input::InjectWheel({0, notches});
    Step();
    ExpectCameraToFace({0, 2, 0}, distance);
  }
}

/// Two rows of three cells, two units apart, seen from above. The obstacles 1 and 2 hold the first and the last cell.
class WalkGridView : public DebugComponents {
 protected:
  WalkGridView() {
    BehaveAs(Platform::Editor);
    camera->transform().SetPosition({2, 20, 1});
    camera->transform().SetEulerAngles({90, 0, 0});
    obstacles->Init(*grid, Words<int32_t>({1, 1, 0, 0, 2, 1, 1, 2}));
    MapDebug::DrawGrid(grid, obstacles, 3);
  }

  template <class T>
  static Bytes Words(std::initializer_list<T> numbers) {
    ByteWriter writer;
    for (const T number : numbers) writer.Write<T>(number);
    return writer.Take();
  }

  std::shared_ptr<Grid> grid =
      std::make_shared<Grid>(Words<int32_t>({2, 3, 0, 0, 200, 0b111111}), Words<int16_t>({0, 2, 3, 8, -4, 6}));
  std::shared_ptr<MapObstacle> obstacles = std::make_shared<MapObstacle>();
};

TEST_F(WalkGridView, CellsShowTheirAreasAndPathsLieOverThem) {
  Image picture = Keep(NextPicture(), "areas");
  const auto cell = [&](float row, float col) { return ColorAtPoint(picture, camera, {2 * col + 0.4f, 0, 2 * row}); };
  EXPECT_THAT(cell(0, 0), IsColor(Color::Red()));
  EXPECT_THAT(cell(0, 1), IsColor(Color::Blue()));
  EXPECT_THAT(cell(0, 2), IsColor({1, 0.92f, 0.02f}));
  EXPECT_THAT(cell(1, 0), IsColor({0.6f, 0.1f, 0}));
  EXPECT_THAT(cell(1, 1), IsColor(Color::Gray()));
  EXPECT_THAT(cell(0.5f, 1), IsColor(Color::Black()));
  EXPECT_FLOAT_EQ(MapDebug::_GetAreaColor(57).g, 1.1f);

  obstacles->ChangeObstacleState(1, false);
  obstacles->ChangeObstacleState(2, false);
  MapDebug::tester()->paths2 = {nullptr, grid->Share(grid->getNodeBy(0, 0)), grid->Share(grid->getNodeBy(0, 1))};
  MapDebug::DrawLine(std::vector<Vector2>{{-2, 0}, {-2, 4}});
  picture = Keep(NextPicture(), "paths");
  EXPECT_THAT(cell(0, 0), IsColor(Color::Green()));
  EXPECT_THAT(cell(0, 1), IsColor({1, 0.92f, 0.02f}));
  EXPECT_THAT(cell(1, 2), IsColor(Color::Black()));
  EXPECT_NEAR(FindPixels(picture, Color::Red()).value().width, 4 * 40, 5);

  MapDebug::showObstacle = true;
  Random::shared() = Random(1);
  picture = Keep(NextPicture(), "obstacles");
  EXPECT_THAT(cell(1, 2), IsColor({0, 0.25f, 0.25f}, 0.26f));
  EXPECT_THAT(cell(1, 2), ::testing::Not(IsColor(Color::Black())));
}

TEST_F(WalkGridView, TheControlOpensAndClosesTheObstacleThatIsTypedIn) {
  const auto pressButton = [] { Click(60 + 125 + 50, 45); };
  const auto type = [](const std::string& text) {
    Input::InjectText(text);
    Step();
  };
  Click(60 + 20 + 50, 45);
  type("x");
  EXPECT_EQ(MapDebug::tester()->id, 1);
  Input::InjectKeyTap(KeyCode::Backspace);
  Step();
  type("2");

  pressButton();
  EXPECT_TRUE(grid->_IsWalkable(1, 2));
  pressButton();
  EXPECT_FALSE(grid->_IsWalkable(1, 2));
  EXPECT_TRUE(grid->_IsWalkable(0, 0));

  MapDebug::flt = false;
  pressButton();
  EXPECT_FALSE(grid->_IsWalkable(1, 2));
}

TEST_F(WalkGridView, ScriptsFeedOneTesterAndNullChangesNothing) {
  ProjectSettings::Set("Layers.custom", Json::List({"Phy"}));
  AddGround(3);
  Run(R"(
    MapDebug.DrawGrid(nil, nil, 7)
    assert(MapDebug.maxAreaNum == 3 and MapDebug.tester.grid and MapDebug.tester.obstacle)
    MapDebug.DrawLine({Vector3.New(1, 9, 2)})
    MapDebug.DrawLine(nil)
    assert(MapDebug.tester.paths[1] == Vector3.New(1, 9, 2))
    MapDebug.DrawLine({Vector2.New(1, 2)})
    assert(MapDebug.tester.paths[1] == Vector3.New(2, 3, 1), tostring(MapDebug.tester.paths[1])))");
  EXPECT_EQ(FindObjectsOfType<MapDebug>().size(), 1u);
  EXPECT_TRUE(SceneObject::Find("MapDebug")->keptAcrossScenes());
}

}  // namespace
}  // namespace kelt::test
