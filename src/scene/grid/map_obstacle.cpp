/*
 * Loads obstacles in two passes: the whole file is first decoded and checked, then the old
 * obstacles are replaced and tied to grid nodes. Those nodes are shared with the grid, so opening
 * or closing an obstacle changes what the grid calls walkable.
 */
#include "scene/grid/map_obstacle.h"

#include "platform/base/byte_reader.h"
#include "scene/grid/grid.h"

namespace kelt {
namespace {

struct Cell {
  int32_t row, col;
};

OrderedMap<int, std::vector<Cell>> ReadRecords(const Grid& grid, ByteSpan bytes) {
  OrderedMap<int, std::vector<Cell>> records;
  for (ByteReader reader(bytes); !reader.atEnd();) {
    const int id = reader.Read<int32_t>();
    const auto [record, isNew] = records.try_emplace(id, reader.ReadCount(sizeof(Cell)));
    if (!isNew) Fail("the obstacle {} is listed twice", id);
    for (Cell& cell : record->second) {
      // Braces evaluate from left to right, so the row is read before the column.
      cell = {reader.Read<int32_t>(), reader.Read<int32_t>()};
      if (!grid.Contains(cell.row, cell.col)) {
        Fail("the cell ({}, {}) of the obstacle {} lies outside the grid", cell.row, cell.col, id);
      }
    }
  }
  return records;
}

}  // namespace

MapObstacle& MapObstacle::Init(Grid& grid, ByteSpan bytes) {
  // Must come before `Clear` and `CreateNode`, so that a throw finds nothing changed yet.
  const auto records = ReadRecords(grid, bytes);
  Clear();
  for (const auto& [id, cells] : records) {
    ObstacleInfo& info = _infos[id];
    info.id = id;
    info.num = static_cast<int>(cells.size());
    for (const auto& [row, col] : cells) {
      GridNode* const node = grid.getNodeBy(row, col);
      // An existing node is kept, because `CreateNode` would reset its area to 0. Obstacles that
      // list the same cell share its node, and the last change wins.
      info.obstacles.push_back(grid.Share(node ? node : &grid.CreateNode(row, col)));
    }
  }
  return *this;
}

void MapObstacle::ChangeObstacleState(int id, bool open) {
  const auto found = _infos.find(id);
  if (found != _infos.end()) open ? found->second.Open() : found->second.Close();
}

// A comma follows each entry, the last one included.
std::string MapObstacle::ToString() const {
  std::string text;
  for (const auto& [id, info] : _infos) text += info.ToString() + ",";
  return text;
}

}  // namespace kelt
