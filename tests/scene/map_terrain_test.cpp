/*
 * Checks the map terrain through its Lua calls: paths, cell queries, ground heights, and loads
 * that fail or answer late. The fixture installs one good map, Yard, and several damaged or tiny
 * ones, and defines short Lua helpers for points, paths and obstacles. InitTerrain without a
 * function finishes before it returns, while with one it loads over several frames. Obstacles
 * belong to the loaded grid, so they must be loaded after it.
 */
#include "scene/map_terrain.h"

#include "maps_fixture.h"
#include "platform/gfx/meshes/mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/world/layers.h"
#include "scene/grid/grid.h"
#include "support/ground.h"
#include "support/vectors.h"

namespace kelt::test {
namespace {

/// Cells of half a unit, from z = -1.5 and x = 2. A wall with two gates, and a second area beyond.
const GridPicture kCourtyard = {
    "........#.......oooo",  //
    "........#.......oooo",  //
    "................oooo",  //
    "................oooo",  //
    "................oooo",  //
    "........#.......oooo",  //
    "........#.......oooo",  //
    "........#.......oooo",  //
    "................oooo",  //
    "................oooo",  //
    "................oooo",  //
    "........#.......oooo",
};

// In world terms the wall of Yard stands at x = 2 + 8 * 0.5 = 6, its gates are centred on z = 0
// and z = 3, and the second area starts at x = 10. Obstacle 1 consists of the three cells of the
// gate at z = 0.
class MapTerrainTest : public MapsTest {
 protected:
  void SetUp() override {
    Add("Terrains/Yard.bytes", TerrainFile(kCourtyard, -150, 200, 50));
    Add("Terrains/Yard_areaid.bytes", AreaFile(kCourtyard));
    Add("Terrains/Yard_obstacle.bytes", Int32s({1, 3, 2, 8, 3, 8, 4, 8}));
    Add("Terrains/Cell.bytes", TerrainFile({"."}));
    Add("Terrains/Cut.bytes", Int32s({3, 3, 0}));
    Add("Terrains/Short.bytes", TerrainFile({"..."}));
    // Two area ids for three nodes, which is neither one for all nor one for each. The obstacle
    // file below promises three cells and holds one.
    Add("Terrains/Short_areaid.bytes", Bytes{1, 0, 1, 0});
    Add("Terrains/Short_obstacle.bytes", Int32s({1, 3, 2, 8}));
    project.Install();
    // LoadObstacles sets curMapSceneId first because InitObstacle takes no map name and reads it
    // from there. It also clears loaded, so a wait can't end on an earlier load.
    Run(R"(
      terrain, manager = MapTerrain.GetInstance(), SceneManager.GetIns()
      function At(x, z) return Vector3.New(x, 0, z) end
      function Path(sx, sz, tx, tz) return terrain:FindPath(At(sx, sz), At(tx, tz)) end
      function LoadObstacles(map)
        manager.curMapSceneId, loaded = map, nil
        terrain:InitObstacle(function() loaded = true end)
      end)");
  }

  /// Rises by half a unit for each along x, and covers x from 0 to 6.1.
  static void AddSlope() {
    const Ref<SceneObject> slope = SceneObject::Create("Slope");
    slope->SetLayer(Layers::NameToLayer("Phy"));
    slope->transform().SetPosition({0, 0, -2});
    slope->AddComponent<MeshCollider>()->SetSharedMesh(
        New<Mesh>(Ground(2, 6.1f, [](float x, float) { return x / 2; })));
  }
  // Waits for the area files too, since a map isn't complete before its own has answered.
  [[nodiscard]] bool FinishLoads() {
    return StepUntil([&] {
      return !assets.CheckLoading("terrains/yard") && !assets.CheckLoading("terrains/yard_areaid") &&
             !assets.CheckLoading("terrains/cell") && !assets.CheckLoading("terrains/cell_areaid");
    });
  }
  static int Rows() { return MapTerrain::GetInstance().grid()->gridWidth(); }
};

// The paths were worked out by a separate implementation of the rules.
TEST_F(MapTerrainTest, FindsPathsWithinAnAreaAndRoundClosedGates) {
  // The obstacles load inside the callback, as InitObstacle raises an error while there is no
  // grid.
  Run("terrain:InitTerrain('Yard', function() LoadObstacles('Yard') end)");
  ASSERT_TRUE(StepUntilLua("loaded"));
  // Paths are x, 0, z in hundredths, and 412.5 comes out as 412. A start or target inside the wall
  // moves to an open cell, as in the path that ends at 5.5 instead of 6. A target in the other
  // area, in the start's own cell or at no real position gives an empty path.
  const std::pair<std::string, std::string> paths[] = {
      {"3, 0, 9, 0.2", "900,0,20"},
      {"3, 3, 4.125, 0", "412,0,0"},
      {"2, -1.5, 9.5, 4", "250,0,-100,550,0,0,650,0,0,700,0,50,900,0,350,950,0,400"},
      {"9.3, 1.4, 2.7, 1.45", "650,0,300,400,0,300,300,0,200,270,0,145"},
      {"3, 1.5, 6, 1.6", "500,0,150,550,0,150"},
      {"6, 1.5, 9, -1", "550,0,100,650,0,0,850,0,-50,900,0,-100"},
      {"3, 0, 11, 0", ""},
      {"3, 0, 3.1, 0.1", ""},
      {"3, 0, 0/0, math.huge", ""}};
  for (const auto& [points, path] : paths) EXPECT_EQ(Eval<std::string>("Path(" + points + ")"), path) << points;

  Run("terrain:ChangeObstacleState(1, false)");
  // With the gate at z = 0 closed, the way leads through the one at z = 3. Reopening must bring
  // back the straight path.
  EXPECT_EQ(Eval<std::string>("Path(3, 0, 9, 0.2)"), "600,0,300,650,0,300,700,0,250,850,0,50,900,0,20");
  Run("terrain:ChangeObstacleState(1, true)");
  EXPECT_EQ(Eval<std::string>("Path(3, 0, 9, 0.2)"), "900,0,20");
  EXPECT_EQ(assets.GetCacheInfo(), "");
}

TEST_F(MapTerrainTest, AnswersQuestionsAboutCells) {
  // CanWalkTo holds for 3.2, still in the cell of 3, but not for 3.5, the next one. IsWalkPath
  // says yes across the wall and even off the map, and no into area 2. GetAreaId gives -1 in the
  // wall, where GetPointAreaId answers with the area of a cell nearby. Points off the map share
  // the position (-1, -1) but never count as the same cell. The node held at the end must outlive
  // its grid, which the second load replaces.
  Run(R"(
    terrain:InitTerrain('Yard')
    assert(terrain:IsWalkable(At(3, 0)) and not terrain:IsWalkable(At(6, 1.5)))
    assert(terrain:IsWalkRound(At(3, 0)) and not terrain:IsWalkRound(At(2, -1.5)))
    assert(terrain:CanWalkTo(At(3, 0), At(3.2, 0.2)) and not terrain:CanWalkTo(At(3, 0), At(3.5, 0)))
    assert(terrain:IsWalkPath(At(3, 1.5), At(9, 1.5)) and not terrain:IsWalkPath(At(7, 0), At(10.5, 0)))
    assert(terrain:IsWalkPath(At(3, 0), At(3e38, 0)))
    assert(terrain:GetAreaId(At(11, 0)) == 2 and terrain:GetAreaId(At(6, 1.5)) == -1)
    assert(terrain:GetPointAreaId(At(6, 1.5)) == 1)
    assert(terrain:GetGridPos(At(4, 0)) == Vector2.New(3, 4) and terrain:GetGridPos(At(0, 0)) == Vector2.New(-1, -1))
    assert(not terrain:IsInSameGrid(At(0, 0), At(0, 0)))
    assert(terrain:IsPathWalkable(At(0, 0), math.pi / 2, 3) and not terrain:IsPathWalkable(At(0, 0), 0, 3))
    assert(terrain:GetCanMoveAngel(At(5.5, 1.5), 120, 1) == 180)

    node = terrain.grid:getNodeBy(3, 4)
    terrain:InitTerrain('Cell')
    collectgarbage()
    assert(node.x == 0 and node.y == 4))");
}

TEST_F(MapTerrainTest, HeightsFollowTheGround) {
  AddSlope();
  Run("terrain:InitTerrain('Yard')");
  // At x = 6.2 the slope has ended. For z = 0 the cell there is open, so the height is taken at
  // its centre, x = 6, which gives 3. For z = 1.5 the cell is wall, and y stays 7. In the last
  // case the way leads off the map, and the start comes back with its y of 0, though the ground
  // there is at 1.
  const std::pair<std::string, Vector3> points[] = {
      {"MapTerrain.SampleTerrainPosition({x = 3, y = 50, z = 1})", {3, 1.5f, 1}},
      {"MapTerrain.SampleTerrainPosition({x = 6.2, y = 7, z = 0})", {6.2f, 3, 0}},
      {"MapTerrain.SampleTerrainPosition({x = 6.2, y = 7, z = 1.5})", {6.2f, 7, 1.5f}},
      {"terrain:GetWalkPoint(At(3, 1.6), 90, 5)", {5.5f, 2.75f, 1.5f}},
      {"terrain:GetJumpFreePoint(At(8, 1.6), -90, 3)", {5, 2.5f, 1.5f}},
      // Facing the wall: the probe at 40 degrees is the first that is clear of it.
      {"terrain:GetOffsetEnable(At(4.6, 1.5), 90, 2)", {4.6f + 1.2856f, 2.5f, 1.5f + 1.5321f}},
      {"terrain:GetOffsetEnable(At(2, 1.5), -90, 2)", {2, 0, 1.5f}}};
  for (const auto& [call, point] : points) EXPECT_THAT(Eval<Vector3>(call), IsAt(point)) << call;

  const Ref<SceneObject> hero = SceneObject::Create("Hero");
  SetGlobal("hero", hero);
  Run("MapTerrain.SampleTerrainPositionAndSetPos(hero.transform, At(4, 1))");
  EXPECT_THAT(hero->transform().position(), IsAt({4, 2, 1}));
  // Given only an object, the call uses the object's own position, and nil is ignored. A ray that
  // is too short, or that starts below the ground, misses and gives -9999.
  Run(R"(
    hero.transform.position = At(2, 1)
    MapTerrain.SampleTerrainPositionAndSetPos(hero)
    MapTerrain.SampleTerrainPositionAndSetPos(nil)
    assert(math.abs(hero.transform.position.y - 1) < 1e-3)
    assert(math.abs(MapTerrain.Raycast({x = 4, y = 900, z = 1}) - 2) < 1e-3)
    assert(MapTerrain.Raycast({x = 4, y = 9, z = 1}, 1) == -9999 and MapTerrain.Raycast(At(4, 1)) == -9999)
    assert(terrain:CheckInTerrain(At(5, -1)) and not terrain:CheckInTerrain(At(-1, 3))))");
}

TEST_F(MapTerrainTest, WithoutAGridQueriesAnswerNoOrRaise) {
  // Yes-or-no questions answer no, the area and the angle answer 0, and changing an obstacle does
  // nothing. The calls listed below have no such neutral answer and raise an error.
  Run(R"(
    p = At(0, 0)
    assert(not (terrain:IsWalkable(p) or terrain:IsWalkRound(p) or terrain:CanWalkTo(p, p) or terrain:IsWalkPath(p, p)))
    assert(terrain:GetPointAreaId(p) == 0 and terrain:GetCanMoveAngel(p, 30, 1) == 0)
    terrain:ChangeObstacleState(1, true))");
  for (const std::string call : {"GetAreaId(p)", "IsInSameGrid(p, p)", "GetGridPos(p)", "CheckInTerrain(p)",
                                 "IsPathWalkable(p, 0, 1)", "FindPath(p, p)", "GetWalkPoint(p, 0, 1)",
                                 "GetJumpFreePoint(p, 0, 1)", "GetOffsetEnable(p, 0, 1)", "InitObstacle()"}) {
    EXPECT_THAT(ErrorOf("terrain:" + call), testing::HasSubstr("no grid")) << call;
  }
  // An explicit nil is refused, unlike an omitted argument, so a mistyped callback name doesn't
  // turn into a load without one.
  EXPECT_THAT(ErrorOf("terrain:InitTerrain('Yard', nil)"), testing::HasSubstr("needs a function"));
}

TEST_F(MapTerrainTest, BadFilesAreLoggedAndKeepTheOldMap) {
  Run("terrain:InitTerrain('Yard') LoadObstacles('Yard')");
  ASSERT_TRUE(StepUntilLua("loaded"));
  // Each map fails once with a callback and once without, which makes two log lines. Neither
  // attempt may touch the grid of Yard.
  for (const std::string map : {"Absent", "Cut", "Short"}) {
    Run("terrain:InitTerrain('" + map + "', function() called = true end)");
    ASSERT_TRUE(StepUntil([&] { return log.Contains("can't load terrain data:" + map); }));
    Run("terrain:InitTerrain('" + map + "')");
    EXPECT_EQ(log.Count("can't load terrain data:" + map), 2);
  }
  Run("LoadObstacles('Short')");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("can't load obstacle data:Short_obstacle"); }));
  // Closing the gate still works, so the obstacles of Yard also survived the damaged file.
  Run(R"(
    assert(not called and not loaded and terrain:IsWalkable(At(6, 0)))
    terrain:ChangeObstacleState(1, false)
    assert(not terrain:IsWalkable(At(6, 0))))");
}

TEST_F(MapTerrainTest, AMapWhoseListedAreasDoNotComeIsNotLoadedWithoutThemWhateverTheirCrc) {
  // A CRC-32 may be 0, which is also what the list gives in mode Check.
  VersionMgr::instance().MarkChanged(ParseCrcItems("terrains/cell_areaid_0", ""));
  Run("terrain:InitTerrain('Cell', function() loaded = true end)");
  // An area file that isn't listed may be absent, as with the maps that load without one. A listed
  // one is expected to exist, so its failure fails the whole map.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("can't load terrain data:Cell_areaid"); }));
  Step();
  EXPECT_FALSE(Eval<bool>("not not loaded"));
}

TEST_F(MapTerrainTest, LateAnswersForAnEarlierMapAreIgnored) {
  // The missing area file is asked of the server four times, so the earlier map answers last.
  Run("terrain:InitTerrain('Cell', function() late = true end)");
  // By now the terrain of Cell has come and its area file is pending, so the switch to Yard
  // overtakes a half-finished load.
  ASSERT_TRUE(StepUntil([&] { return assets.CheckLoading("terrains/cell_areaid"); }));
  Run("terrain:InitTerrain('Yard', function() arrived = true end)");
  ASSERT_TRUE(FinishLoads());
  // Yard has twelve rows and Cell has one, so this shows whose grid was kept.
  EXPECT_EQ(Rows(), 12);

  // The second load has the same map name but makes a new grid. The pending obstacles belong to
  // the old one and must be dropped, so comparing names would not be enough.
  Run("LoadObstacles('Yard') terrain:InitTerrain('Yard')");
  ASSERT_TRUE(StepUntil([&] { return !assets.CheckLoading("terrains/yard_obstacle"); }));
  Run("assert(arrived and not late and not loaded and not terrain.obstacle)");
}

}  // namespace
}  // namespace kelt::test
