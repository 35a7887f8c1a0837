/*
 * Registers the nodes, the grid and the obstacles under the names by which scripts reach them. The
 * lookups that hand out a node are wrapped in lambdas that go through `Share`, so the pointer a
 * script gets owns the node table and survives a change of map. Methods that return plain values
 * are bound directly.
 */
#include "platform/reflect/registry.h"
#include "scene/grid/grid.h"
#include "scene/grid/map_obstacle.h"

namespace kelt {

void DescribeGrid(reflect::Registry& types) {
  // Writes to `areaid` and `walkable` go to the grid's own slot, so later walk tests see them. The
  // place of a node has no setter.
  types.Class<GridNode>("Vorn.Scene.GridNode")
      .Property("areaid", &GridNode::areaid, &GridNode::SetAreaId)
      .Property("walkable", &GridNode::walkable, &GridNode::SetWalkable)
      .Property("row", &GridNode::row)
      .Property("col", &GridNode::col)
      .Property("point", &GridNode::point)
      .Property("x", &GridNode::x)
      .Property("y", &GridNode::y)
      .Method("ToString", &GridNode::ToString);

  // A script may keep a node for longer than its map is current.
  types.Class<Grid>("Vorn.Scene.Grid")
      .Property("SIDE_LENGTH", &Grid::SIDE_LENGTH)
      .Property("SEARCH_UNIT", &Grid::SEARCH_UNIT)
      .Property("gridWidth", &Grid::gridWidth)
      .Property("gridHeight", &Grid::gridHeight)
      .Property("OffsetX", &Grid::OffsetX)
      .Property("OffsetY", &Grid::OffsetY)
      .Method("ToRow", &Grid::ToRow)
      .Method("ToCol", &Grid::ToCol)
      .Method("ToX", &Grid::ToX)
      .Method("ToY", &Grid::ToY)
      .Method("getNodeBy", [](const Grid& grid, int row, int col) { return grid.Share(grid.getNodeBy(row, col)); })
      .Method("getNode", [](const Grid& grid, float x, float y) { return grid.Share(grid.getNode(x, y)); })
      .Method("getAbleNode", [](const Grid& grid, int row, int col) { return grid.Share(grid.getAbleNode(row, col)); })
      .Method("IsWalkable", Overload<float, float>(&Grid::IsWalkable))
      .Method("GetPointAreaId", &Grid::GetPointAreaId)
      .Method("balkRound", &Grid::balkRound)
      .Method("CanWalkRound", &Grid::CanWalkRound)
      .Method("isBalkPath", Overload<float, float, float, float, int>(&Grid::isBalkPath),
              Overload<const GridNode&, const GridNode&>(&Grid::isBalkPath));

  // A new set of obstacles is empty, so `ChangeObstacleState` has no effect until `Init` has run.
  // The lambda drops the reference that `Init` returns.
  types.Class<MapObstacle>("Vorn.Scene.MapObstacle")
      .Constructor<>()
      .Method("Init", [](MapObstacle& obstacle, Grid& grid, ByteSpan bytes) { obstacle.Init(grid, bytes); })
      .Method("ChangeObstacleState", &MapObstacle::ChangeObstacleState)
      .Method("Clear", &MapObstacle::Clear)
      .Method("ToString", &MapObstacle::ToString);
}

}  // namespace kelt
