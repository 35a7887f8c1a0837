/*
 * Checks how a renderer's shader is exchanged for another, through Avtar by the name of a
 * situation and through RoleUtil by shader names. Most tests make balls with a known shader,
 * switch them from Lua or C++ and read the name back from the material the renderer then holds.
 * The last test draws each entry of Avtar::ShaderPathDic in the open and behind a wall. That table
 * is static and open to scripts, so an entry added by a test stays until it is erased.
 */
#include "render/character/avtar.h"
#include "render/character/role_util.h"
#include "render/landscape.h"

namespace kelt::test {
namespace {

class ShaderVariantsTest : public LandscapeTest {
 protected:
  static std::string ShaderOf(const Ref<Renderer>& renderer) { return renderer->sharedMaterial()->shader()->name(); }
};

TEST_F(ShaderVariantsTest, EachSituationStartsFromTheInitialShader) {
  // The shader after a reset is not always the initial one: KTMBCharacter_PBR_UI goes back to
  // GameX/NewEntity.
  const struct {
    const char *initial, *type, *variant, *reset;
  } cases[] = {
      {"GameX/Hero", "ui_light", "GameX/Hero_UI_Light", "GameX/Hero"},
      {"GameX/Entity/Wing", "ui_light", "GameX/Entity/Wing_UI", "GameX/Entity/Wing"},
      {"GameX/Entity/Ride", "ui_createShow", "GameX/Hero_creatShow_alone", "GameX/Entity/Ride"},
      {"GameX/Entity/SphereRealm", "x", "GameX/Entity/SphereRealm_X", "GameX/Entity/SphereRealm"},
      {"GameX/PBR", "ui", "GameX/PBR", "GameX/PBR"},
      {"KTMBCharacter_PBR_UI", "x", "GameX/NewEntity_X", "GameX/NewEntity"},
      {"GameX/Scenery", "ui", "GameX/Scenery", "GameX/Scenery"},
      {"GameX/NewEntity", "unknown", "KTMBCharacter_PBR_UI", "GameX/NewEntity"},
  };
  for (const auto& [initial, type, variant, reset] : cases) {
    const Ref<MeshRenderer> ball = MakeBall(initial, {}, 1);
    const Ref<Material> shared = ball->sharedMaterial();
    SetGlobal("ball", Ref(&ball->owner()));
    // The switch to ui_pbr comes first so that the second one meets a renderer already switched.
    // GameX/Hero must still end as GameX/Hero_UI_Light, not as a variant of the variant.
    Run(fmt::format("Avtar.ChangeShader(ball, 'ui_pbr') Avtar.ChangeShader(ball, '{}')", type));
    EXPECT_EQ(ShaderOf(ball), variant);
    // The material the ball was made with keeps its shader, so other renderers that share it would
    // not change with the ball.
    EXPECT_EQ(shared->shader()->name(), initial);
    Run("Avtar.ResetShader(ball)");
    EXPECT_EQ(ShaderOf(ball), reset);
  }
}

TEST_F(ShaderVariantsTest, AQueueIsKeptExceptTheAlphaTestOneAtFirstSight) {
  for (const auto& [queue, kept] : {std::pair{2450, 2100}, {3100, 3100}}) {
    const Ref<MeshRenderer> ball = MakeBall("GameX/Hero", {}, 1);
    const Ref<Material> shared = ball->sharedMaterial();
    shared->SetName(std::to_string(queue));
    shared->SetRenderQueue(queue);
    // With true as the last argument the shared material itself is changed, so the expectations
    // read it directly.
    Avtar::ChangeShader(&ball->owner(), "ui", true);
    EXPECT_EQ(shared->shader()->name(), "GameX/Hero_UI");
    EXPECT_EQ(shared->renderQueue(), kept);
  }
}

TEST_F(ShaderVariantsTest, ScriptsMayChangeTheTablesAndAMissingVariantChangesNothing) {
  const Ref<MeshRenderer> ball = MakeBall("GameX/Hero", {}, 1);
  SetGlobal("ball", Ref(&ball->owner()));
  // Neither the nil object nor the call without a type may undo the switch to "bag", a type added
  // here that stands for UI.
  Run(R"(Avtar.ShaderPathDic["GameX/Missing"] = Avtar.ShaderEnum.Hero_X
         Avtar.ShaderTypeSign.bag = Avtar.ShaderType.UI
         Avtar.ChangeShader(nil, "x")
         Avtar.ChangeShader(ball, "bag")
         Avtar.ChangeShader(ball))");
  EXPECT_EQ(ShaderOf(ball), "GameX/Hero_UI");

  // A restart drops the shaders, and the next switch takes the new ones.
  Avtar::ShaderPathDic.erase("GameX/Missing");
  AssetMgr::instance().Clear();
  Resourcer::WarmupShader();
  // The warm-up goes on over several frames, so the lookup is repeated until it finds a shader.
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Resourcer::GetShader("GameX/Hero")); }));
  TakeErrors();
  Avtar::ChangeShader(&ball->owner(), "x");
  EXPECT_EQ(ShaderOf(ball), "GameX/Hero_X");
}

TEST_F(ShaderVariantsTest, RoleUtilReplacesOneShaderOrAll) {
  const Ref<SceneObject> root = SceneObject::Create("Mount");
  const Ref<MeshRenderer> hero = MakeBall("GameX/Hero", {}, 1), wing = MakeBall("GameX/Entity/Wing", {}, 1);
  for (const auto& part : {hero, wing}) part->transform().SetParent(&root->transform());
  // The wing is inactive, and its shader must be replaced all the same.
  wing->owner().SetActive(false);

  EXPECT_FALSE(RoleUtil::ChangeShader(*root, "", "GameX/Missing", true));
  EXPECT_TRUE(RoleUtil::ChangeShader(*root, "", "GameX/PBR", false));
  EXPECT_TRUE(RoleUtil::ChangeShader(*root, "GameX/Entity/Wing", "GameX/PBR", true));
  EXPECT_EQ(ShaderOf(hero), "GameX/Hero");
  EXPECT_EQ(ShaderOf(wing), "GameX/PBR");
}

TEST_F(ShaderVariantsTest, EveryVariantDrawsAndOnlyTheWorldsShowThroughWalls) {
  Screen::SetResolution(840, 400);
  camera->backgroundColor = {0.1f, 0.1f, 0.1f};
  camera->transform().SetPosition({0, 0, -10});
  camera->transform().LookAt({});
  sun->transform().SetEulerAngles({40, -40, 0});
  std::map<std::string, Vector3> places;
  for (const auto& [name, member] : Avtar::ShaderPathDic) {
    const int index = static_cast<int>(member);
    // Seven columns 2.3 apart, centred on x = 0, and rows 2.4 apart from y = 2.4 downwards. Index
    // 9 is column 2 of row 1, so x = (2 - 3) * 2.3 = -2.3 and y = 0.
    places[name] = {static_cast<float>(index % 7 - 3) * 2.3f, static_cast<float>(1 - index / 7) * 2.4f, 0};
    ASSERT_TRUE(Resourcer::GetShader(name)) << name;
    MakeBall(name, places[name], 2);
  }

  const Image open = Keep(NextPicture(), "open");
  // The square stands between the camera at z = -10 and the balls at z = 0, so whatever is still
  // bright shows through it.
  MakeSquare(Color::Black(), {0, 0, -4}, 40);
  const Image hidden = Keep(NextPicture(), "hidden");
  for (const auto& [name, place] : places) {
    const Color color = ColorAtPoint(open, camera, place);
    // The background is an even grey, so more red than blue means that the ball itself was drawn.
    EXPECT_GT(color.r, color.b + 0.05f) << name;
    EXPECT_EQ(BrightnessAt(hidden, place) > 0.1f, name.ends_with("_X")) << name;
  }
}

}  // namespace
}  // namespace kelt::test
