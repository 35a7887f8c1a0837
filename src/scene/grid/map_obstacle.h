#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/base/ordered_map.h"
#include "scene/grid/obstacle_info.h"

namespace kelt {

class Grid;

/// The obstacles of one map.
class MapObstacle {
 public:
  /// Reads an obstacle file, and gives the grid a node wherever an obstacle covers a cell without ground. Throws for a
  /// malformed file, and then changes nothing.
  MapObstacle& Init(Grid& grid, ByteSpan bytes);
  /// Does nothing for an unknown id.
  void ChangeObstacleState(int id, bool open);
  /// Closed cells stay closed.
  void Clear() { _infos.clear(); }
  std::string ToString() const;

  /// By id, in the order of the file.
  const OrderedMap<int, ObstacleInfo>& infos() const { return _infos; }

 private:
  OrderedMap<int, ObstacleInfo> _infos;
};

}  // namespace kelt
