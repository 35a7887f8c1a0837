#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/grid/grid_node.h"

namespace kelt {

/// A group of cells that scripts close and open together: a gate, a bridge.
struct ObstacleInfo {
  void Open() { SetOpen(true); }
  void Close() { SetOpen(false); }
  /// Forgets the cells, and leaves them as they are.
  void Clear() { obstacles = {}; }
  std::string ToString() const;

  int id = 0;
  /// The number of cells.
  int num = 0;
  std::vector<std::shared_ptr<GridNode>> obstacles;
  bool isOpen = true;

 private:
  void SetOpen(bool open);
};

}  // namespace kelt
