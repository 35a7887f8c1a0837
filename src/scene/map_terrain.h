#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/reflect/ref.h"
#include "scene/grid/a_star.h"

namespace kelt {

class Component;
class MapObstacle;
class SceneObject;

/// The scripts' way to the walk grid of the current map, in world coordinates. Angles are degrees from +z towards +x,
/// and the ground is the colliders of the layer "Phy". Main thread only.
class MapTerrain {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* OBSTACLE_FLG = "_obstacle";
  static constexpr const char* AREAID_FLG = "_areaid";
  /// What `Raycast` answers when nothing lies below.
  static constexpr float kNoGround = -9999;

  static MapTerrain& GetInstance();

  /// Null until they are loaded.
  const std::shared_ptr<Grid>& grid() const { return _grid; }
  const std::shared_ptr<MapObstacle>& obstacle() const { return _obstacle; }

  /// Told whether a download could not be written on this device (a full or read-only disk), or else that a file is
  /// missing or malformed, or that a later load has overtaken this one.
  using Failure = std::function<void(bool cannotStore)>;

  // Loading. A load that fails or is overtaken by a later one changes nothing; only `LoadTerrain` tells of it.

  /// Replaces the grid, and drops the obstacles. False when the terrain cannot be loaded.
  bool InitTerrain(const std::string& curMapSceneId);
  void InitTerrain(const std::string& curMapSceneId, Callback cb);
  /// The same, with `onFailed` called instead of `onLoaded` when the terrain cannot be loaded, when an area file that
  /// the version list or the package has cannot be loaded or stored, or when a later load has overtaken it.
  void LoadTerrain(const std::string& curMapSceneId, Callback onLoaded, Failure onFailed);
  /// Drops the obstacles and loads those of the scene manager's map, if it has any. Throws without a grid.
  void InitObstacle(Callback onComplete);
  void ChangeObstacleState(int id, bool open);

  // Without a grid, these answer false or 0.

  bool IsWalkable(Vector3 pt) const;
  bool IsWalkRound(Vector3 pt) const;
  /// Whether both points lie in one walkable cell.
  bool CanWalkTo(Vector3 src, Vector3 to) const;
  /// Despite the name, true when the straight line is blocked.
  bool IsWalkPath(Vector3 spt, Vector3 tpt) const;
  /// The area of the point's cell, or of a walkable one near it.
  int GetPointAreaId(Vector3 pt) const;
  int GetCanMoveAngel(Vector3 pt, int angle, float speed) const;

  // Without a grid, these throw.

  /// The points after the start as "x,0,z,x,0,z" in centimetres; empty without a path.
  std::string FindPath(Vector3 sPt, Vector3 tPt);
  /// -1 without a node.
  int GetAreaId(Vector3 pos) const;
  bool IsInSameGrid(Vector3 pos1, Vector3 pos2) const;
  /// The row and the column; (-1, -1) without a node.
  Vector2 GetGridPos(Vector3 pos) const;
  bool CheckInTerrain(Vector3 pt) const;
  /// Whether any cell along the ray is walkable.
  bool IsPathWalkable(Vector3 pt, float radian, float distance) const;
  /// The grid's queries of the same names, put on the ground.
  Vector3 GetWalkPoint(Vector3 spt, float angle, float dis) const;
  Vector3 GetJumpFreePoint(Vector3 spt, float angle, float dis) const;
  Vector3 GetOffsetEnable(Vector3 pt, int angle, float speed) const;

  /// The ground within 100 units above or below the point. Over a hole, the height of its cell if that is walkable, or
  /// else the point itself.
  static Vector3 SampleTerrainPosition(Vector3 pt);
  /// Puts the target, if there is one, on the ground at `pt` or where it stands.
  static void SampleTerrainPositionAndSetPos(const Ref<SceneObject>& target, std::optional<Vector3> pt = {});
  static void SampleTerrainPositionAndSetPos(const Ref<Component>& target, std::optional<Vector3> pt = {});
  /// The height of the first collider within 2000 units below.
  static float Raycast(Vector3 pos);
  static float Raycast(Vector3 pos, int layer);

  /// Where the last sample's ray began.
  static inline Vector3 hitOrigin;
  static constexpr Vector3 direction = Vector3::Down();

 private:
  MapTerrain() = default;

  bool Adopt(const std::string& mapSceneId, const Bytes& terrain, const std::optional<Bytes>& area);
  void DropObstacles();
  const Grid& LoadedGrid() const;
  const GridNode* NodeAt(Vector3 pos) const;

  std::shared_ptr<Grid> _grid;
  AStar _astar;
  std::shared_ptr<MapObstacle> _obstacle;
  /// The numbers of the only loads whose answers still count.
  unsigned terrainLoad_ = 0;
  unsigned obstacleLoad_ = 0;
};

}  // namespace kelt
