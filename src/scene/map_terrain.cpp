/*
 * Holds the current map's grid, path finder and obstacles, loads them, and answers questions in
 * world coordinates by handing z and x to the grid as its x and y. `Adopt` puts a new grid in
 * place, and obstacles can be loaded after that. Two counters tell the replies of outdated loads
 * from current ones. Without a grid some queries answer false or 0, while those that go through
 * `LoadedGrid` throw.
 */
#include "scene/map_terrain.h"

#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/bundle_files.h"
#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/physics/physics.h"
#include "platform/world/scene_object.h"
#include "scene/grid/grid.h"
#include "scene/grid/map_obstacle.h"
#include "scene/scene_manager.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr const char* kFolder = "Terrains";
constexpr float kSampleRayLength = 200;

void LogMissingTerrain(const std::string& mapSceneId) { Logger::LogError("can't load terrain data:{}", mapSceneId); }

std::string KeyOf(const std::string& name) { return text::ToLower(fmt::format("{}/{}", kFolder, name)); }

bool CouldNotStore(const std::string& name) { return AssetMgr::instance().CouldNotStore(KeyOf(name)); }

/// Whether the version list or the package has the file, so that a load that fails means it is damaged or unreachable
/// rather than that the map has none.
bool IsPublished(const std::string& name) {
  return VersionMgr::instance().IsListed(KeyOf(name)) || bundle_files::IsPackaged(KeyOf(name));
}

std::optional<RaycastHit> GroundBelow(Vector3 origin) {
  return Physics::Raycast({origin, MapTerrain::direction}, kSampleRayLength, AssetConst::PHY_LAYER());
}

}  // namespace

// The instance is never deleted, so it stays usable while other statics are destroyed at exit.
MapTerrain& MapTerrain::GetInstance() {
  static auto* const _instance = new MapTerrain;
  return *_instance;
}

// A missing terrain file keeps the previous grid. A missing area file is no failure here and
// leaves the nodes at area 0.
bool MapTerrain::InitTerrain(const std::string& curMapSceneId) {
  const std::optional<Bytes> terrain = Resourcer::GetBytes(kFolder, curMapSceneId);
  if (!terrain) {
    LogMissingTerrain(curMapSceneId);
    return false;
  }
  return Adopt(curMapSceneId, *terrain, Resourcer::GetBytes(kFolder, curMapSceneId + AREAID_FLG));
}

// A failed load is logged but not reported to `cb`.
void MapTerrain::InitTerrain(const std::string& curMapSceneId, Callback cb) {
  if (!cb) Fail("MapTerrain.InitTerrain() needs a function to call back");
  LoadTerrain(curMapSceneId, std::move(cb), nullptr);
}

void MapTerrain::LoadTerrain(const std::string& curMapSceneId, Callback onLoaded, Failure onFailed) {
  // Marks this load as the newest. A later load, or a grid adopted meanwhile, raises the counter,
  // and the replies of this one then end in `fail(false)`.
  const unsigned load = ++terrainLoad_;
  const auto fail = [onFailed](bool cannotStore) {
    if (onFailed) onFailed(cannotStore);
  };
  Resourcer::GetBytesAsync(kFolder, curMapSceneId, [=, this](std::optional<Bytes> terrain) {
    if (load != terrainLoad_) return fail(false);
    if (!terrain) {
      LogMissingTerrain(curMapSceneId);
      return fail(CouldNotStore(curMapSceneId));
    }
    const std::string areaName = curMapSceneId + AREAID_FLG;
    Resourcer::GetBytesAsync(kFolder, areaName,
                             [=, this, terrain = std::move(*terrain)](const std::optional<Bytes>& area) {
                               if (load != terrainLoad_) return fail(false);
                               // A map may have no areas, but one whose areas did not come would be walked with the
                               // wrong ones.
                               if (!area && (CouldNotStore(areaName) || IsPublished(areaName))) {
                                 LogMissingTerrain(areaName);
                                 return fail(CouldNotStore(areaName));
                               }
                               // `Adopt` raises `terrainLoad_` itself, so the test for an outdated
                               // load has to come before it. `onLoaded` comes after it and finds
                               // the new grid in place.
                               if (!Adopt(curMapSceneId, terrain, area)) return fail(false);
                               onLoaded();
                             });
  });
}

bool MapTerrain::Adopt(const std::string& mapSceneId, const Bytes& terrain, const std::optional<Bytes>& area) {
  try {
    // The constructor throws before the assignment, so a malformed file leaves the previous grid,
    // path finder and obstacles in use.
    _grid = std::make_shared<Grid>(terrain, area);
  } catch (const Error& error) {
    Logger::LogError("can't load terrain data:{}: {}", mapSceneId, error.what());
    return false;
  }
  // Loads still under way are outdated from here on. The path finder has to leave the old table,
  // and the obstacles go because their nodes belong to it.
  ++terrainLoad_;
  _astar.InitGrid(_grid);
  DropObstacles();
  return true;
}

void MapTerrain::DropObstacles() {
  // An obstacle file still under way is then ignored when it arrives. `Clear` also empties the
  // object for others that hold it.
  ++obstacleLoad_;
  if (const auto dropped = std::exchange(_obstacle, nullptr)) dropped->Clear();
}

void MapTerrain::InitObstacle(Callback onComplete) {
  LoadedGrid();
  // A copy is needed because `DropObstacles` empties the original. It shares the same nodes, and
  // is put back if the new file is malformed.
  const auto previous = _obstacle ? std::make_shared<MapObstacle>(*_obstacle) : nullptr;
  DropObstacles();
  const std::string name = SceneManager::GetIns().curMapSceneId() + OBSTACLE_FLG;
  Resourcer::GetBytesAsync(kFolder, name, [=, this, load = obstacleLoad_](const std::optional<Bytes>& bytes) {
    // Adopting a grid raises the counter too, so past this test `_grid` is still the one the file
    // was requested for. Without a file there are no obstacles, and `onComplete` is not called.
    if (load != obstacleLoad_ || !bytes) return;
    try {
      _obstacle = std::make_shared<MapObstacle>(std::move(MapObstacle().Init(*_grid, *bytes)));
    } catch (const Error& error) {
      _obstacle = previous;
      return Logger::LogError("can't load obstacle data:{}: {}", name, error.what());
    }
    if (onComplete) onComplete();
  });
}

void MapTerrain::ChangeObstacleState(int id, bool open) {
  if (_obstacle) _obstacle->ChangeObstacleState(id, open);
}

const Grid& MapTerrain::LoadedGrid() const {
  if (!_grid) Fail("MapTerrain has no grid: load a terrain first");
  return *_grid;
}

const GridNode* MapTerrain::NodeAt(Vector3 pos) const { return LoadedGrid().getNode(pos.z, pos.x); }

bool MapTerrain::IsWalkable(Vector3 pt) const { return _grid && _grid->IsWalkable(pt.z, pt.x); }

bool MapTerrain::IsWalkRound(Vector3 pt) const {
  return _grid && _grid->CanWalkRound(_grid->ToRow(pt.z), _grid->ToCol(pt.x));
}

// `IsWalkable` goes first: it is false without a grid, so the throw inside `IsInSameGrid` is not
// reached.
bool MapTerrain::CanWalkTo(Vector3 src, Vector3 to) const { return IsWalkable(src) && IsInSameGrid(src, to); }

bool MapTerrain::IsWalkPath(Vector3 spt, Vector3 tpt) const {
  return _grid && _grid->isBalkPath(spt.z, spt.x, tpt.z, tpt.x, Grid::kAnyArea);
}

int MapTerrain::GetPointAreaId(Vector3 pt) const { return _grid ? _grid->GetPointAreaId(pt.z, pt.x) : 0; }

int MapTerrain::GetCanMoveAngel(Vector3 pt, int angle, float speed) const {
  return _grid ? _grid->GetCanMoveAngel(pt.z, pt.x, angle, speed) : 0;
}

std::string MapTerrain::FindPath(Vector3 sPt, Vector3 tPt) {
  LoadedGrid();
  std::string text;
  for (const Vector2 point : _astar.FindPath(sPt.z, sPt.x, tPt.z, tPt.x)) {
    // World x comes first, in hundredths: the grid point (3.5, 1.25) becomes "125,0,350". Without
    // a path the text stays empty.
    text += fmt::format("{}{},0,{}", text.empty() ? "" : ",", RoundToInt(point.y * 100), RoundToInt(point.x * 100));
  }
  return text;
}

// Unlike `GetPointAreaId`, this looks at the point's own cell alone, and -1 tells a missing node
// from area 0.
int MapTerrain::GetAreaId(Vector3 pos) const {
  const GridNode* const node = NodeAt(pos);
  return node ? node->areaid() : -1;
}

bool MapTerrain::IsInSameGrid(Vector3 pos1, Vector3 pos2) const {
  const GridNode* const node = NodeAt(pos1);
  // Compares nodes, so two points in one cell without a node give false.
  return node && node == NodeAt(pos2);
}

Vector2 MapTerrain::GetGridPos(Vector3 pos) const {
  const GridNode* const node = NodeAt(pos);
  return node ? Vector2{static_cast<float>(node->row()), static_cast<float>(node->col())} : Vector2{-1, -1};
}

bool MapTerrain::CheckInTerrain(Vector3 pt) const { return LoadedGrid().CheckInTerrain(pt); }

bool MapTerrain::IsPathWalkable(Vector3 pt, float radian, float distance) const {
  return LoadedGrid().HasWalkableCellAlong(pt, radian, distance);
}

Vector3 MapTerrain::GetWalkPoint(Vector3 spt, float angle, float dis) const {
  // The grid answers at height 0, so the ground height has to be sampled afterwards.
  return SampleTerrainPosition(LoadedGrid().GetWalkPoint(spt, angle, dis));
}

Vector3 MapTerrain::GetJumpFreePoint(Vector3 spt, float angle, float dis) const {
  return SampleTerrainPosition(LoadedGrid().GetJumpFreePoint(spt, angle, dis));
}

Vector3 MapTerrain::GetOffsetEnable(Vector3 pt, int angle, float speed) const {
  return LoadedGrid().GetOffsetEnable(pt, angle, speed);
}

Vector3 MapTerrain::SampleTerrainPosition(Vector3 pt) {
  hitOrigin = {pt.x, pt.y + 100, pt.z};
  if (const auto hit = GroundBelow(hitOrigin)) return hit->point;
  // When the first ray misses, a second one starts at height 200 over the node's point and
  // supplies the height alone, so x and z stay. `IsWalkable` has shown that the node exists;
  // outside walkable cells `pt` comes back unchanged.
  if (const MapTerrain& self = GetInstance(); self.IsWalkable(pt)) {
    const GridNode& node = *self.NodeAt(pt);
    if (const auto hit = GroundBelow({node.y(), 200, node.x()})) pt.y = hit->point.y;
  }
  return pt;
}

void MapTerrain::SampleTerrainPositionAndSetPos(const Ref<SceneObject>& target, std::optional<Vector3> pt) {
  // Without `pt` the object keeps its place and is set onto the ground there.
  if (target) target->transform().SetPosition(SampleTerrainPosition(pt.value_or(target->transform().position())));
}

void MapTerrain::SampleTerrainPositionAndSetPos(const Ref<Component>& target, std::optional<Vector3> pt) {
  if (target) SampleTerrainPositionAndSetPos(Ref(&target->owner()), pt);
}

float MapTerrain::Raycast(Vector3 pos) { return Raycast(pos, AssetConst::PHY_LAYER()); }

float MapTerrain::Raycast(Vector3 pos, int layer) {
  const auto hit = Physics::Raycast({pos, direction}, 2000, layer);
  return hit ? hit->point.y : kNoGround;
}

}  // namespace kelt
