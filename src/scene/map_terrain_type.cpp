/*
 * Publishes the walk-grid singleton and the mount waypoint component to the reflection registry,
 * so that scripts can reach them by name. One function fills the registry it is given and keeps no
 * state of its own. The quoted names are what scripts look up, so renaming a C++ member is
 * harmless to them only while its string stays the same.
 */
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "scene/grid/grid.h"
#include "scene/grid/map_obstacle.h"
#include "scene/map_terrain.h"
#include "scene/mount_path_info.h"

namespace kelt {

// `Text` and `Point` must match the declared parameter types exactly, because `Overload` picks a
// function by them. The default of an optional point is no part of a function's type, so `Point`
// is spelled out below.
void DescribeMapTerrain(reflect::Registry& types) {
  using Text = const std::string&;
  using Point = std::optional<Vector3>;
  // `LoadTerrain` is not registered, so a script that passes a callback to `InitTerrain` hears
  // nothing when the load fails. `hitOrigin` is static and holds only the last sample's origin, so
  // it must be read before another sample is taken.
  types.Class<MapTerrain>("Vorn.Scene.MapTerrain")
      .Constant("OBSTACLE_FLG", MapTerrain::OBSTACLE_FLG)
      .Constant("AREAID_FLG", MapTerrain::AREAID_FLG)
      .Constant("direction", MapTerrain::direction)
      .Field("hitOrigin", &MapTerrain::hitOrigin)
      .Property("grid", &MapTerrain::grid)
      .Property("obstacle", &MapTerrain::obstacle)
      .Method("GetInstance", &MapTerrain::GetInstance)
      .Method("InitTerrain", Overload<Text>(&MapTerrain::InitTerrain),
              Overload<Text, MapTerrain::Callback>(&MapTerrain::InitTerrain))
      .Method("InitObstacle", &MapTerrain::InitObstacle)
      .Method("ChangeObstacleState", &MapTerrain::ChangeObstacleState)
      .Method("FindPath", &MapTerrain::FindPath)
      .Method("IsWalkable", &MapTerrain::IsWalkable)
      .Method("IsWalkRound", &MapTerrain::IsWalkRound)
      .Method("CanWalkTo", &MapTerrain::CanWalkTo)
      .Method("IsWalkPath", &MapTerrain::IsWalkPath)
      .Method("GetPointAreaId", &MapTerrain::GetPointAreaId)
      .Method("GetAreaId", &MapTerrain::GetAreaId)
      .Method("IsInSameGrid", &MapTerrain::IsInSameGrid)
      .Method("GetGridPos", &MapTerrain::GetGridPos)
      .Method("CheckInTerrain", &MapTerrain::CheckInTerrain)
      .Method("IsPathWalkable", &MapTerrain::IsPathWalkable)
      .Method("GetWalkPoint", &MapTerrain::GetWalkPoint)
      .Method("GetJumpFreePoint", &MapTerrain::GetJumpFreePoint)
      .Method("GetOffsetEnable", &MapTerrain::GetOffsetEnable)
      .Method("GetCanMoveAngel", &MapTerrain::GetCanMoveAngel)
      .Method("SampleTerrainPosition", &MapTerrain::SampleTerrainPosition)
      .Method("SampleTerrainPositionAndSetPos",
              Overload<const Ref<SceneObject>&, Point>(&MapTerrain::SampleTerrainPositionAndSetPos),
              Overload<const Ref<Component>&, Point>(&MapTerrain::SampleTerrainPositionAndSetPos))
      .Method("Raycast", Overload<Vector3>(&MapTerrain::Raycast), Overload<Vector3, int>(&MapTerrain::Raycast));

  // `id` is drawn from the static `ClassCount` at construction: with the count at 0, the first two
  // objects get 0 and 1 and leave it at 2. It therefore follows creation order and does not
  // identify a waypoint across runs.
  types.Class<MountPathInfo, Component>("MountPathInfo")
      .Property("ClassCount", &MountPathInfo::ClassCount)
      .Stored("trigger_type", &MountPathInfo::trigger_type)
      .Stored("trigger_value", &MountPathInfo::trigger_value)
      .Stored("mount_id", &MountPathInfo::mount_id)
      .Stored("camera_x", &MountPathInfo::camera_x)
      .Stored("camera_y", &MountPathInfo::camera_y)
      .Stored("camera_z", &MountPathInfo::camera_z)
      .Stored("camera_rotate_x", &MountPathInfo::camera_rotate_x)
      .Stored("camera_rotate_y", &MountPathInfo::camera_rotate_y)
      .Stored("camera_rotate_z", &MountPathInfo::camera_rotate_z)
      .Stored("next_target", &MountPathInfo::next_target)
      .Field("id", &MountPathInfo::id)
      .Method("GetId", &MountPathInfo::GetId);
}

}  // namespace kelt
