/*
 * Streams the meshes and materials of a map cube by cube around a hero and checks what is shown
 * and how many references are held. Enter writes the map with its cut data, goes there through
 * SceneLoader and starts the streamer from the arrival callback; WalkTo then moves the hero and
 * runs frames. The streamer keeps its state in static members that scripts also reach as S, so a
 * test that restarts it has to reset some by hand. The last two tests need no scene: they check
 * the grid arithmetic, and compare CubeNeighbourhood with a plain list of keys.
 */
#include <random>
#include <set>

#include "maps_fixture.h"
#include "platform/gfx/renderers/mesh_filter.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/gltf/gltf_importer.h"
#include "scene/cubes/cube_neighbourhood.h"
#include "scene/cubes/scene_res_load_on_demand.h"
#include "scene/scene_loader.h"
#include "support/vectors.h"

namespace kelt::test {
namespace {

using Streamer = SceneResLoadOnDemand;
using testing::ElementsAre;

// The order of children matters, because the cut data finds objects by index: 0_1_2 is Scene, its
// child 1 Rocks, then child 2 Far.
constexpr std::string_view kScene = R"({"objects": [
  {"name": "Streamer", "components": [{"type": "SceneResLoadOnDemand"}]},
  {"name": "Hero"},
  {"name": "Scene", "children": [
    {"name": "Terrain", "template": "/Shell.template"},
    {"name": "Rocks", "children": [
      {"name": "Near", "template": "/Shell.template", "position": [1, 0, 2]},
      {"name": "Long", "template": "/Shell.template"},
      {"name": "Far", "template": "/Shell.template"}]},
    {"name": "Fx_rain", "children": [{"name": "Drop", "template": "/Shell.template"}]},
    {"name": "Anim_tree", "template": "/Shell.template"},
    {"name": "Filterless", "components": [{"type": "MeshRenderer"}]}]},
  {"name": "Animation", "template": "/Shell.template"}]})";

// A key is x * 1,000,000 + y * 1,000 + z, so x = 30 gives 30000000. resIDArray indexes pathArray:
// [0, 2] is Rock and Moss. The last cube gathers the faults: ids 4 and -1 lie outside the four
// paths, id 3 names an asset that is not added, and unlisted has no resource record.
constexpr std::string_view kCutData = R"({
  "tool": "by hand", "minArrayIndexX": -3,
  "pathArray": ["Map1/Mesh/Rock", "Map1/Materials/Grey", "Map1/Materials/Moss", "Map1/Mesh/Absent"],
  "cubeList": [
    {"key": 0, "pos": {"x": 0, "y": 0, "z": 0}, "uuidArray": ["0_1_0", "0_1_1", "2"]},
    {"key": 30000000, "pos": {"x": 30, "y": 0, "z": 0}, "uuidArray": ["0_1_1"]},
    {"key": 60000000, "pos": {"x": 60, "y": 0, "z": 0}, "uuidArray": ["0_1_2"]},
    {"key": -100, "pos": {"x": 0, "y": 0, "z": -100}, "uuidArray": ["0_4", "wild", "lost", "unlisted"]}],
  "runtimeQuorlResArray": [
    {"uuid": "0_1_0", "resIDArray": [0, 2, 1]}, {"uuid": "0_1_1", "resIDArray": [0, 1]},
    {"uuid": "0_1_2", "resIDArray": [0, 2]}, {"uuid": "2", "resIDArray": []},
    {"uuid": "0_4", "resIDArray": [0]}, {"uuid": "wild", "resIDArray": [4, -1]}, {"uuid": "lost", "resIDArray": [3]}]})";

// Three corners of three floats make the 36 bytes that the buffer declares. The mesh is called
// Boulder, yet LookOf reports Rock, the name of its file.
std::string TriangleModel() {
  ByteWriter corners;
  for (const float value : {0, 0, 0, 1, 0, 0, 0, 1, 0}) corners.Write<float>(value);
  return R"({"asset": {"version": "2.0"},
    "meshes": [{"name": "Boulder", "primitives": [{"attributes": {"POSITION": 0}}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}],
    "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
         crypto::ToBase64(corners.bytes()) + R"("}]})";
}

class CubeStreamerTest : public MapsTest {
 protected:
  // The cut data can be replaced, which lets a test start with a damaged one.
  void Enter(std::string_view cutData = kCutData) {
    InstallGltfImporter();
    project.Write("Assets/Shell.template", R"({"components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]})");
    Add("Scenes/Map1.scene", kScene);
    Add("Scenes/Map1/Map1_data.json", cutData);
    Add("Scenes/Map1/Mesh/Rock.gltf", TriangleModel());
    Add("Scenes/Map1/Mesh/Rock.gltf.import", R"({"mesh": "Boulder"})");
    Add("Scenes/Map1/Materials/Grey.material", R"({"shader": "Kelt/Lit"})");
    Add("Scenes/Map1/Materials/Moss.material", R"({"shader": "Kelt/Lit"})");
    project.Install();
    // The script below goes through SceneLoader.instance, so the loader has to exist first.
    SceneObject::Create("Loader")->AddComponent<SceneLoader>();
    // With viewGrid at 1 the cubes one step to each side of the hero's are in view. The hero is
    // set before OnSceneStart, and arrived comes last, so waiting for it covers both.
    Run(R"(
      AssetConst.isSeparate = true
      S = SceneResLoadOnDemand
      S.viewGrid = 1
      SceneLoader.instance:GotoScene('Map1', function()
        S.SetTrsHero(SceneObject.Find('Hero').transform)
        S.OnSceneStart()
        arrived = true
      end, nil, 1))");
    ASSERT_TRUE(StepUntilLua("arrived")) << log.text();
  }

  // Needs Enter, which sets trsHero. The 30 frames leave time for the requests that the move sets
  // off.
  static void WalkTo(float x, float z = 0) {
    Streamer::trsHero->SetPosition({x, 0, z});
    Step(30);
  }
  // Leaves out Terrain, Drop and Anim_tree, which are visible without the streamer. The tests
  // compare the names in scene order.
  static std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const auto& renderer : FindObjectsOfType<MeshRenderer>()) names.push_back(renderer->name());
    std::erase_if(names, [](const auto& name) { return name == "Terrain" || name == "Drop" || name == "Anim_tree"; });
    return names;
  }
  static std::string LookOf(std::string_view name) {
    const Ref<SceneObject> object = SceneObject::Find(name);
    const Ref<Mesh> mesh = object->GetComponent<MeshFilter>()->sharedMesh();
    return fmt::format("{} {} {}", mesh->name(), mesh->vertexCount(),
                       object->GetComponent<MeshRenderer>()->sharedMaterial()->name());
  }
  // The order is cut data, mesh, Grey, Moss; the expected lists follow it.
  std::vector<int> Counts() const {
    return {Count("scenes/map1/map1_data"), Count("scenes/map1/mesh/rock"), Count("scenes/map1/materials/grey"),
            Count("scenes/map1/materials/moss")};
  }
};

TEST_F(CubeStreamerTest, ObjectsComeAndGoAsTheHeroWalksOutAndBack) {
  Enter();
  // Just the three renderers that Shown leaves out; the streamed ones stay hidden until their cube
  // is in view.
  EXPECT_THAT(FindObjectsOfType<MeshRenderer>(), testing::SizeIs(3));
  EXPECT_THAT(Shown(), testing::IsEmpty());
  WalkTo(0);
  EXPECT_THAT(Shown(), ElementsAre("Near", "Long", "Animation"));
  // Near lists Moss before Grey, and the last material is the one it wears.
  EXPECT_EQ(LookOf("Near"), "Rock 3 Grey");
  EXPECT_THAT(SceneObject::Find("Near")->transform().position(), IsAt({1, 0, 2}));
  // Near and Long both use Rock and Grey, yet the streamer holds each resource once.
  EXPECT_THAT(Counts(), ElementsAre(1, 1, 1, 1));

  WalkTo(14);
  // The view is worked out again only after a move of about 3 from the last place: 14 to 16.9 is
  // 2.9 and changes nothing, though 16.9 alone would snap to cube 20.
  WalkTo(16.9f);
  EXPECT_THAT(Shown(), ElementsAre("Near", "Long", "Animation"));
  // Now 3.1 away, so the hero snaps to 20 and sees 10 to 30. Long is listed in cubes 0 and 30 and
  // stays, while Near goes.
  WalkTo(17.1f);
  EXPECT_THAT(Shown(), ElementsAre("Long"));
  // Only Near used Moss, so that alone is given back.
  EXPECT_THAT(Counts(), ElementsAre(1, 1, 1, 0));
  WalkTo(60);
  EXPECT_THAT(Shown(), ElementsAre("Far"));
  EXPECT_EQ(LookOf("Far"), "Rock 3 Moss");
  WalkTo(200);
  // The cut data stays held while the scene runs, even with no cube in view.
  EXPECT_THAT(Counts(), ElementsAre(1, 0, 0, 0));
  WalkTo(0);
  EXPECT_EQ(LookOf("Long"), "Rock 3 Grey");
  EXPECT_THAT(log.errors(), testing::IsEmpty());

  // The path list reads 0 2 1 from Near; Long's 0 and 1 are already in it and are not added twice.
  Run(R"(
    assert(S.GetPathByCurScene() == 'Assets/Res/Scenes/Map1' and S.curScenCutDataPath == 'scenes/Map1/Map1_data')
    assert(S.GetPathToParentByRecursion(S.uuid2ObjDictionary['0_1_2'].transform) == 'Scene/Rocks/Far')
    assert(S.visiableCubeList[1].key == 0 and S.GetRuntimeSceneData().minArrayIndexX == -3)
    assert(table.concat(S.curDownloadOrLoadPathList, ' ') == '0 2 1')
    Resourcer.GetAsset('scenes/map1/map1_data')
    S.OnSceneEnd()
    SceneManager.LoadLevel('Loading'))");
  EXPECT_THAT(Counts(), ElementsAre(1, 0, 0, 0)) << "the script's own reference stays";
}

TEST_F(CubeStreamerTest, ALoadedResourceIsTakenAtOnceAndGivenBackOnce) {
  Enter();
  Run("grey = Resourcer.GetAsset('scenes/map1/materials/grey')");
  WalkTo(0);
  EXPECT_EQ(LookOf("Near"), "Rock 3 Grey");
  // Two holds on Grey: the script's and the streamer's.
  EXPECT_THAT(Counts(), ElementsAre(1, 1, 2, 1));
  WalkTo(200);
  // The script's hold remains. A second release by the streamer would have taken it to 0.
  EXPECT_THAT(Counts(), ElementsAre(1, 0, 1, 0));
  WalkTo(0);
  EXPECT_EQ(LookOf("Near"), "Rock 3 Grey");
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(CubeStreamerTest, EndingTheSceneAtAnyMomentGivesEverythingBack) {
  Enter();
  for (int frames = 0; frames < 16; ++frames) {
    // frameIndex is static and outlives the streamer, so it is set back for each pass to begin
    // alike.
    Run("S.SetTrsHero(SceneObject.Find('Hero').transform) S.frameIndex = 0 S.OnSceneStart()");
    Step(frames);
    // Destroys the component without calling OnSceneEnd, so its destruction alone has to give the
    // references back.
    DestroyImmediate(FindObjectOfType<Streamer>());
    Step(5);
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 0, 0)) << frames;
    EXPECT_FALSE(Streamer::runtimeSceneData || Streamer::isCheck);
    // The next pass needs a streamer to destroy.
    SceneObject::Create()->AddComponent<Streamer>();
  }
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(CubeStreamerTest, FaultyRecordsAreLoggedAndFailuresAreTriedAgain) {
  Enter();
  // From now on the request is refused before it returns.
  EXPECT_FALSE(Resourcer::GetAsset("scenes/map1/mesh/absent"));
  WalkTo(0, -100);
  // Filterless appears although it cannot take its mesh, so the faulty records beside it do not
  // stop the cube.
  EXPECT_THAT(Shown(), ElementsAre("Filterless"));
  EXPECT_TRUE(log.Contains("no resID:4") && log.Contains("no resID:-1") && log.Contains("no MeshFilter on uuid:0_4"));

  const int answered = Streamer::countDownLoadForRefresh;
  // A move of 4 is enough for a refresh, but x = 4 still snaps to cube 0. With no new cube in
  // view, the one extra answer belongs to the mesh that failed.
  WalkTo(4, -100);
  EXPECT_EQ(Streamer::countDownLoadForRefresh, answered + 1);
  WalkTo(200);
  EXPECT_TRUE(log.Contains("resID 3  这里有错误 "));
}

TEST_F(CubeStreamerTest, DamagedCutDataNeverStartsTheStreaming) {
  // The first 200 characters end in the middle of the JSON, so it cannot be parsed.
  Enter(kCutData.substr(0, 200));
  WalkTo(0);
  EXPECT_TRUE(log.Contains("EndLoadSceneCutData() sceneData == null"));
  // Turns the check on by hand: even then the waiting state has to keep the streamer from showing
  // anything.
  Run("assert(S.resUpdateState == ResUpdateState.WaitingLoadSceneCutData) S.SetIsCheck(true)");
  WalkTo(9);
  EXPECT_THAT(Shown(), testing::IsEmpty());
  Run("S.OnSceneEnd()");
  EXPECT_THAT(Counts(), ElementsAre(0, 0, 0, 0));
}

TEST(CubeStreamer, SnapsToCubes) {
  // Above the middle a positive value goes up, 15.1 to 20, while 15 itself stays at 10. Negative
  // ones go towards zero: -16 gives -10, not -20.
  const std::pair<float, int> cases[] = {{14.9f, 10}, {15, 10}, {15.1f, 20}, {-14.9f, -10}, {-16, -10}, {30, 30}};
  for (const auto& [x, corner] : cases) EXPECT_EQ(Streamer::FloorToIndex(x), corner) << x;
  // The size is the base of the digits: 1 * 100 + 2 * 10 + 3 = 123.
  EXPECT_EQ(Streamer::ThreeD2index(1, 2, 3, 10), 123);
  EXPECT_EQ(Streamer::Index2ThreeD(123, 10), std::tuple(1, 2, 3));
}

TEST(CubeStreamer, TheNeighbourhoodHoldsExactlyTheKeysOfItsPositions) {
  struct Box {
    std::array<int, 3> centre;
    std::array<int64_t, 3> reach;
    int size;
  };
  // Plain; wrapping; spanning the keys more than once; with z running into y; empty.
  const Box boxes[] = {{{0, 10, -20}, {3, 2, 4}, 10},
                       {{2140, -50, 7000}, {5, 1, 1}, 10},
                       {{640, 0, 0}, {90, 3, 3}, 64},
                       {{3, 3, 3}, {1, 1, 700}, 3},
                       {{0, 0, 0}, {2, -1, 2}, 10}};
  // Has its default seed, so each run probes the same values.
  std::minstd_rand random;
  for (const auto& [centre, reach, size] : boxes) {
    // Works in 64 bits and cuts down to int at the end, so that large keys wrap: x = 2150 gives
    // 2,150,000,000, which is past the int range and turns negative.
    const auto keyAt = [&](int64_t i, int64_t j, int64_t k) {
      return static_cast<int>((centre[0] + i * size) * 1'000'000 + (centre[1] + j * size) * 1'000 + centre[2] +
                              k * size);
    };
    // The margin adds layers of cubes beyond the reach. For the empty box, with reach -1, a margin
    // of 0 visits nothing, but 2 still yields probes.
    const auto forEachKey = [&](int margin, auto visit) {
      for (int64_t i = -reach[0] - margin; i <= reach[0] + margin; ++i) {
        for (int64_t j = -reach[1] - margin; j <= reach[1] + margin; ++j) {
          for (int64_t k = -reach[2] - margin; k <= reach[2] + margin; ++k) visit(keyAt(i, j, k));
        }
      }
    };
    // The plain answer to compare with: each key in the box, with those that coincide after
    // wrapping or running into y stored once.
    std::set<int> keys;
    forEachKey(0, [&](int key) { keys.insert(key); });

    const CubeNeighbourhood neighbourhood(centre, reach, size);
    int mistakes = 0;
    forEachKey(2, [&](int key) {
      // Besides the key itself, tries one that differs in the lowest bit, often off the grid, and
      // a random one. The set decides what is right for each.
      for (const int probe : {key, key ^ 1, static_cast<int>(random())}) {
        mistakes += neighbourhood.Contains(probe) != keys.contains(probe);
      }
    });
    // One check per box on the number of mistakes, instead of one per probe.
    EXPECT_EQ(mistakes, 0) << centre[0];
  }
}

}  // namespace
}  // namespace kelt::test
