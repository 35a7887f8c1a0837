#pragma once

#include <string>

#include "platform/base/math/vector.h"

namespace kelt {

/// A cell of the walk grid that has ground. Its point is in grid coordinates: x runs along world z, y along world x.
class GridNode {
 public:
  /// An empty slot of the grid's table.
  GridNode() = default;
  GridNode(int row, int col, float x, float y, bool walkable)
      : _col(col), _row(row), _walkable(walkable), exists_(true), _point{x, y} {}

  int row() const { return _row; }
  int col() const { return _col; }
  Vector2 point() const { return _point; }
  float x() const { return _point.x; }
  float y() const { return _point.y; }

  int areaid() const { return _areaid; }
  void SetAreaId(int areaid) { _areaid = areaid; }
  bool walkable() const { return _walkable; }
  void SetWalkable(bool walkable) { _walkable = walkable; }

  std::string ToString() const;

 private:
  friend class Grid;

  int _areaid = 0;
  int _col = 0;
  int _row = 0;
  bool _walkable = false;
  bool exists_ = false;
  Vector2 _point;
};

}  // namespace kelt
