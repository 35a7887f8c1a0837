/*
 * Drives map switches frame by frame and checks which callbacks run, which scene ends up active
 * and what is left behind. A switch asked for through SceneManager waits for its answer, loads the
 * terrain grid, and then hands over to SceneLoader, which passes through the "Loading" scene and
 * the map's bundle to the map itself. The first fixture serves bundles from a test server, and the
 * second runs the whole app on local assets, where the scripts also hear of failures. Lua globals
 * such as arrivals and progress carry the results back, so a test that loops must reset them
 * before each round.
 */
#include "app/app_test.h"
#include "assets/bundle_files.h"
#include "maps_fixture.h"
#include "platform/base/device.h"
#include "platform/base/text.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/world/content/scenes.h"
#include "scene/scene_loader.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;

// Two cubes with one mesh and one material give the batching test something to combine.
constexpr std::string_view kMapScene = R"({"objects": [{"name": "Scene", "children": [
  {"name": "Rock", "components": [{"type": "MeshFilter", "sharedMesh": "@Cube"},
                                  {"type": "MeshRenderer", "sharedMaterials": ["@Default-Material"]}]},
  {"name": "Stone", "components": [{"type": "MeshFilter", "sharedMesh": "@Cube"},
                                   {"type": "MeshRenderer", "sharedMaterials": ["@Default-Material"]}]}]}]})";

// Ask only files a request, and Go also plays the answer. An arrival joins the id that was asked
// for with the one the callback received, so '1=2' would betray a callback run for the wrong
// switch.
constexpr std::string_view kScript = R"(
  manager, arrivals, progress = SceneManager.GetIns(), {}, {}
  function Ask(id, map)
    manager:GotoScene(id, 3, map, nil, function(mapId) table.insert(arrivals, id .. '=' .. mapId) end,
                      function(value) table.insert(progress, value) end, 4)
  end
  function Go(id, map)
    Ask(id, map)
    manager:LuaOnRsp0x0302(id, map)
  end)";

class MapSwitchTest : public MapsTest {
 protected:
  void SetUp() override {
    // Each map has a terrain, but no area file, which is allowed. Cave has no scene at all, and
    // Map_Far gets its bundle from the server in its own test.
    for (const std::string map : {"Map_A", "Map_B", "Map_Far", "Cave", "Hollow", "Inside"}) {
      Add("Terrains/" + map + ".bytes", TerrainFile({"."}));
    }
    Add("Scenes/Map_A.scene", kMapScene);
    Add("Scenes/Map_B.scene", kMapScene);
    // The bundle of Hollow loads, but holds a text instead of a scene.
    Add("Scenes/Hollow.txt", "no scene");
    // Built into the client, with no bundle of its own.
    project.Write("Assets/Scenes/Inside.scene", kMapScene);
    Add("Mirvs/Others/Directional_light.template", "{}");
    project.Install();
    SceneObject::Create("Loader")->AddComponent<SceneLoader>();
    Scenes::sceneLoaded().Add([this](const std::string& name, int) { scenes.push_back(name); });
    Run(kScript);
  }

  std::vector<std::string> Arrivals() { return Eval<std::vector<std::string>>("arrivals"); }

  // Names in the order in which the scenes loaded, "Loading" included.
  std::vector<std::string> scenes;
};

TEST_F(MapSwitchTest, PassesThroughLoadingWithRisingProgress) {
  // The first download is damaged and the next one fails, so the progress of the bundle falls back.
  const Bytes bundle = BundleOf("Scenes/Map_Far.scene", kMapScene);
  ServePending("scenes/map_far", bundle, {.body = "damaged"});
  Run("Go('12', 'Map_Far')");
  // The damaged body must have been tried before the route changes, or the test would cover only
  // the missing file. Further tries then meet the 404 before the good bundle is served.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("loadBundleFail"); }));
  server.Route(ServedPath("scenes/map_far"), {.status = 404});
  ASSERT_TRUE(StepUntil([&] { return Tries("scenes/map_far") > 2; }, 0.05));
  server.Route(ServedPath("scenes/map_far"), {.body = std::string(AsText(bundle))});
  ASSERT_TRUE(StepUntil([&] { return !Arrivals().empty(); }, 0.05));
  Step(10);

  EXPECT_THAT(Arrivals(), ElementsAre("12=12"));
  EXPECT_THAT(scenes, ElementsAre("Loading", "Map_Far"));
  const auto progress = Eval<std::vector<float>>("progress");
  // Retries start the download over, yet the reported value must never drop.
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_EQ(progress.front(), 0);
  EXPECT_THAT(progress, testing::Contains(testing::FloatEq(0.505f)));
  // The last value before 1 stays at or below 0.975, so 1 is kept for the very end.
  EXPECT_THAT(progress.end()[-2], testing::AllOf(testing::Gt(0.95f), testing::Le(0.975f)));
  EXPECT_EQ(progress.back(), 1);
  // The bundle is let go once the scene is up.
  EXPECT_FALSE(assets.GetAssetBundleFromCache("scenes/map_far"));
  // The callback must be cleared after its run. The empty table stands for the origin, where the
  // map's only cell lies.
  Run("assert(not manager.afterSceneChangeCallback and MapTerrain.GetInstance():IsWalkable({}))");
}

TEST_F(MapSwitchTest, ASecondSwitchTakesOverAtAnyMoment) {
  for (int delay = 0; delay < 32; ++delay) {
    // Even delays switch to another map, odd ones to the same map again, which must still count as
    // a new switch.
    const std::string second = delay % 2 ? "Map_A" : "Map_B";
    Run("arrivals = {} SceneLoader.instance:GotoScene('Map_A', function() first = true end, nil, 1)");
    Step(delay);
    // The flag is cleared in the same chunk that starts the second switch, so it can only turn
    // true if the first callback runs after being replaced.
    Run("first = false SceneLoader.instance:GotoScene('" + second +
        "', function(id) table.insert(arrivals, tostring(id)) end, nil, 2)");
    Step(60);
    ASSERT_THAT(Arrivals(), ElementsAre("2")) << delay;
    EXPECT_FALSE(Eval<bool>("first"));
    EXPECT_EQ(Scenes::activeSceneName(), second);
    // Whatever the moment, the older switch must not leave its own count on a bundle.
    EXPECT_EQ(Count("scenes/map_a") + Count("scenes/map_b"), 1) << delay;
  }
}

// A newer answer takes over once its grid is there, so an older switch that is already in the loader may end first.
TEST_F(MapSwitchTest, ANewerAnswerEndsOnItsMapAtEveryStage) {
  // While the terrain, the area file, "Loading", the bundle, the scene or the clean-up is on its way.
  const std::function<bool(const std::string&)> stages[] = {
      [](const std::string&) { return true; },
      [&](const std::string& map) { return assets.CheckLoading("terrains/" + text::ToLower(map) + "_areaid"); },
      [&](const std::string&) { return !scenes.empty(); },
      [&](const std::string&) { return Eval<bool>("(progress[#progress] or 0) > 0.5"); },
      [&](const std::string&) { return Eval<bool>("(progress[#progress] or 0) > 0.9"); },
      [&](const std::string&) { return Eval<bool>("progress[#progress] == 1"); }};
  for (size_t stage = 0; stage < std::size(stages); ++stage) {
    // Each round starts on the map where the round before ended and finishes on the other one, so
    // a leftover active scene can't pass for success.
    const auto [first, second] = stage % 2 ? std::pair("Map_B", "Map_A") : std::pair("Map_A", "Map_B");
    // The third stage waits for a first entry here, which must come from its own round.
    scenes.clear();
    Run(fmt::format("arrivals, progress = {{}}, {{}} Go('1', '{}')", first));
    ASSERT_TRUE(StepUntil([&] { return stages[stage](first); })) << stage;
    Run(fmt::format("Go('2', '{}')", second));
    ASSERT_TRUE(StepUntilLua("arrivals[#arrivals] == '2=2'")) << stage;
    // Gives an overtaken switch time to report late, which would put another entry after '2=2'.
    Step(10);
    // In the first two stages the older switch is still fetching its grid files and has not
    // reached the loader, so it must not arrive at all.
    if (stage < 2) {
      EXPECT_THAT(Arrivals(), ElementsAre("2=2")) << stage;
    }
    EXPECT_THAT(Arrivals(), testing::AnyOf(ElementsAre("2=2"), ElementsAre("1=1", "2=2"))) << stage;
    EXPECT_EQ(Scenes::activeSceneName(), second) << stage;
  }
}

TEST_F(MapSwitchTest, EachAnswerKeepsItsOwnMapAndCallback) {
  // The second request is filed while the first answer is being followed, and must not replace the
  // callback or the map of that switch. Its own answer comes only after "Loading" is up.
  Run("Go('1', 'Map_A') Ask('2', 'Map_B')");
  ASSERT_TRUE(StepUntil([&] { return !scenes.empty(); }));
  Run("manager:LuaOnRsp0x0302('2', 'Map_B')");
  ASSERT_TRUE(StepUntilLua("arrivals[#arrivals] == '2=2'"));
  EXPECT_THAT(Arrivals(), testing::AnyOf(ElementsAre("2=2"), ElementsAre("1=1", "2=2")));
  EXPECT_EQ(Scenes::activeSceneName(), "Map_B");
}

TEST_F(MapSwitchTest, CallbacksMayFailOrBeginTheNextSwitch) {
  // The progress function raises an error on its call, which must not stop the switch. The arrival
  // callback starts another switch from within, so the loader must be ready for a new one by the
  // time it calls back.
  Run(R"(
    local loader = SceneLoader.instance
    loader:GotoScene('Map_A', function()
      loader:GotoScene('Map_B', function(id) arrived = id end, nil, 2)
    end, function() error('broken bar') end, 1))");
  ASSERT_TRUE(StepUntilLua("arrived == 2"));
  EXPECT_THAT(scenes, ElementsAre("Loading", "Map_A", "Loading", "Map_B"));
}

TEST_F(MapSwitchTest, AFailedBundleGoesOnToTheSceneAndAFailedSceneEndsWithAnError) {
  // Inside has no bundle, so its load fails with a log line and the scene built into the client is
  // used.
  Run("Go('5', 'Inside')");
  ASSERT_TRUE(StepUntilLua("arrivals[#arrivals] == '5=5'"));
  EXPECT_TRUE(log.Contains("the bundle of Inside did not load"));
  EXPECT_EQ(Scenes::activeSceneName(), "Inside");

  Run("Go('1', 'Cave')");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("gave up on Cave: its scene"); }));
  Run("Go('2', 'Hollow')");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("gave up on Hollow: its scene"); }));

  Run("Go('3', 'Map_A')");
  ASSERT_TRUE(StepUntilLua("progress[#progress] > 0.6"));
  // Another scene is loaded over the switch halfway, so Map_A never becomes the active one. The
  // switch must end with the error and without a callback.
  Run("SceneManager.LoadLevel('Loading')");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("gave up on Map_A: its scene"); }));
  Step(10);
  EXPECT_THAT(Arrivals(), ElementsAre("5=5"));
}

TEST_F(MapSwitchTest, AnAnswerThatCannotBeFollowedChangesNothing) {
  // The first answer has an id that isn't a number, and the second comes when the loader is gone.
  // With the light call after it, that makes three errors, and no terrain is requested.
  Run("manager:LuaOnRsp0x0302('twelve', 'Map_A')");
  DestroyImmediate(SceneLoader::instance());
  Run("manager:LuaOnRsp0x0302('12', 'Map_A') manager:SetLightActive(true)");
  Step(20);
  EXPECT_THAT(log.errors(), testing::SizeIs(3));
  EXPECT_FALSE(assets.CheckLoading("terrains/map_a_areaid"));
  Run("assert(manager.curMapSceneId == '' and not MapTerrain.GetInstance().grid)");
}

TEST_F(MapSwitchTest, BatchesOnlyWithMemoryToSpare) {
  // The limit lies somewhere above 1400 and at or below 1500 megabytes. Both rounds load the same
  // map, so the second also shows that the choice is made anew for each switch.
  for (const int megabytes : {1400, 1500}) {
    Device::SetFacts({.systemMemoryMegabytes = megabytes});
    Run("arrivals = {} Go('1', 'Map_A')");
    ASSERT_TRUE(StepUntilLua("arrivals[1]"));
    EXPECT_EQ(SceneObject::Find("Rock")->GetComponent<MeshRenderer>()->isPartOfStaticBatch(), megabytes == 1500);
  }
}

TEST_F(MapSwitchTest, ThereIsOneLoaderAndOneLight) {
  // A second loader removes itself, which empties the reference after a step. Switching the light
  // off before there is one must not create it.
  const Ref<SceneLoader> second = SceneObject::Create()->AddComponent<SceneLoader>();
  Run("manager:SetLightActive(false)");
  Step();
  EXPECT_FALSE(second || SceneObject::Find("Directional_light", true));

  Run("manager:SetLightActive(true) manager:SetLightActive(false)");
  // The extra argument also finds inactive objects; the light is switched off here, not destroyed.
  EXPECT_FALSE(SceneObject::Find("Directional_light", true)->activeSelf());
  Run("SceneManager.LoadLevel('Loading') manager:SetLightActive(true)");
  EXPECT_TRUE(SceneObject::Find("Directional_light"));
  // Repeated calls and a scene change leave one count on the light's bundle.
  EXPECT_EQ(Count("mirvs/others/directional_light"), 1);
}

using HostedMapSwitchTest = AppTest;

TEST_F(HostedMapSwitchTest, AsksTheScriptsAndWithLocalAssetsLoadsNoBundle) {
  TestProject project;
  project.Write("Assets/Scenes/Loading.scene", R"({"objects": []})").Write("Assets/Scenes/Map_A.scene", kMapScene);
  project.Write("Assets/Res/Terrains/Map_A.bytes", TerrainFile({"."})).Install();
  main->AddComponent<SceneLoader>();
  StartGame();
  Run(kScript);
  // The request reaches the scripts with the id, the 3 and the trailing 4 of Ask. Nothing moves
  // until the answer comes, so no progress is reported.
  Run("GameSceneManager = {IReqGotoScene = function(...) asked = table.pack(...) end} Ask('12', 'Map_A')");
  Step(10);
  EXPECT_EQ(Show("asked.n, asked[1], asked[2], asked[3], #progress"), "3 12 3 4 0");

  Run("manager:LuaOnRsp0x0302('12', 'Map_A')");
  ASSERT_TRUE(StepUntil([&] { return Show("arrivals[1]") == "12=12"; })) << log.text();
  EXPECT_EQ(Scenes::activeSceneName(), "Map_A");
  // With no bundle to fetch, progress starts at 0.505, where the bundle's share ends, instead of
  // at 0.
  EXPECT_FLOAT_EQ(Eval<float>("progress[1]"), 0.505f);
}

TEST_F(HostedMapSwitchTest, TheScriptsHearOfASwitchThatCannotLoad) {
  TestProject project;
  project.Write("Assets/Scenes/Loading.scene", R"({"objects": []})");
  // A scene that is missing, a terrain that is missing, one that is cut short, and one whose areas are damaged.
  project.Write("Assets/Res/Terrains/Nowhere.bytes", TerrainFile({"."}));
  project.Write("Assets/Scenes/Bare.scene", kMapScene).Write("Assets/Scenes/Broken.scene", kMapScene);
  // Twelve bytes, too few for the terrain header of twenty.
  project.Write("Assets/Res/Terrains/Broken.bytes", Int32s({3, 3, 0}));
  project.Write("Assets/Scenes/Damaged.scene", kMapScene)
      .Write("Assets/Res/Terrains/Damaged.bytes", TerrainFile({"."}));
  project.Write("Assets/Res/Terrains/Damaged_areaid.bytes", Int32s({0})).Install();
  main->AddComponent<SceneLoader>();
  StartGame();
  // Text in place of the packaged area file makes that load fail. Damaged areas end the switch,
  // though missing ones would not.
  files::WriteWhole(bundle_files::PackagedFile("terrains/damaged_areaid"), "PAKX, but not really");
  Run(kScript);
  Run("GameSceneManager = {OnGotoSceneFailed = function(level, mapId) failed = level .. '=' .. mapId end}");
  for (const auto& [map, reason] : {std::pair{"Nowhere", "its scene"},
                                    {"Bare", "its terrain"},
                                    {"Broken", "its terrain"},
                                    {"Damaged", "its terrain"}}) {
    // Clearing the global first keeps the report of the round before from satisfying the wait.
    Run(fmt::format("failed = nil Go('7', '{}')", map));
    ASSERT_TRUE(StepUntil([&] { return Show("failed") == fmt::format("{}=7", map); })) << map << log.text();
    EXPECT_TRUE(log.Contains(fmt::format("gave up on {}: {}", map, reason))) << map;
    // A failed switch must drop its callback too, or it could run at the end of a later one.
    Run("assert(not manager.afterSceneChangeCallback)");
  }
  // An answer that cannot be followed.
  Run("failed = nil Go('seven', 'Bare')");
  // An id that can't be read is reported as 0, with the map's name intact.
  EXPECT_EQ(Show("failed"), "Bare=0");
  DestroyImmediate(SceneLoader::instance());
  // Without a loader the scripts still get their report, so they aren't left waiting.
  Run("failed = nil Go('8', 'Bare')");
  EXPECT_EQ(Show("failed"), "Bare=8");
  EXPECT_EQ(Show("#arrivals"), "0");
}

TEST_F(HostedMapSwitchTest, ASwitchWhoseTerrainAScriptReplacesEndsInFailure) {
  TestProject project;
  project.Write("Assets/Scenes/Loading.scene", R"({"objects": []})");
  for (const std::string map : {"Map_A", "Map_B"}) {
    project.Write("Assets/Scenes/" + map + ".scene", kMapScene)
        .Write("Assets/Res/Terrains/" + map + ".bytes", TerrainFile({"."}));
  }
  project.Install();
  main->AddComponent<SceneLoader>();
  StartGame();
  Run(kScript);
  Run("GameSceneManager = {OnGotoSceneFailed = function(level, mapId) failed = level .. '=' .. mapId end}");
  // A newer answer is no failure of the older one.
  Run("Go('1', 'Map_A') Go('2', 'Map_B')");
  ASSERT_TRUE(StepUntil([&] { return Show("arrivals[1]") == "2=2"; }));
  Step(10);
  EXPECT_EQ(Show("failed"), "nil");

  // The terrain is shared, so the script's load replaces the one that the switch waits for. The
  // script gets its own callback, and the switch must fail instead of going on with the grid of
  // Map_B.
  Run("Go('3', 'Map_A') MapTerrain.GetInstance():InitTerrain('Map_B', function() loaded = true end)");
  ASSERT_TRUE(StepUntil([&] { return Show("failed, loaded") == "Map_A=3 true"; })) << log.text();
  EXPECT_TRUE(log.Contains("gave up on Map_A: its terrain"));
  Step(10);
  // Still the one arrival from the switch to Map_B.
  EXPECT_EQ(Show("#arrivals"), "1");
  Run("assert(not manager.afterSceneChangeCallback)");

  // Nor does a loader that goes while the grid loads strand it.
  Run("failed = nil Go('4', 'Map_B')");
  DestroyImmediate(SceneLoader::instance());
  ASSERT_TRUE(StepUntil([&] { return Show("failed") == "Map_B=4"; })) << log.text();
}

}  // namespace
}  // namespace kelt::test
