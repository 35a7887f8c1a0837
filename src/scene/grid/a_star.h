#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/math/vector.h"

namespace kelt {

class Grid;
class GridNode;

/// How a search reached a cell.
struct AStarNode {
  /// The cost from the start, and that plus the estimate to the end.
  float g = 0;
  float f = 0;
  const GridNode* node = nullptr;
  const AStarNode* parent = nullptr;
};

/// Finds walking paths on a grid, in grid coordinates. Servers and scripts rely on the exact paths, so the order of the
/// neighbours and the way ties are broken are part of the contract. Not re-entrant.
class AStar {
 public:
  /// A search gives up after taking this many cells.
  static constexpr int COST_MAXVALUE = 100000;

  explicit AStar(std::shared_ptr<const Grid> grid = nullptr) { InitGrid(std::move(grid)); }

  void InitGrid(std::shared_ptr<const Grid> grid);
  /// Frees the memory that searches reuse.
  void Destroy();

  /// The points to walk through after the start; valid until the next call. Empty without a path, and within one cell.
  /// A path stays in the start's area. An end that cannot be stood on moves to `Grid::AmendNode`.
  const std::vector<Vector2>& FindPath(float startX, float startY, float endX, float endY);

 private:
  using Corners = std::vector<const GridNode*>;
  enum class Mark : uint8_t { Untouched = 0, Closed = 1, Opened = 99 };

  const Corners* _SearchPath();
  void _ResetCloseSet();
  void OpenNeighbours(const AStarNode& current);
  void _AddNode(const AStarNode& record);
  size_t PlaceInOpenList(float f) const;
  const Corners& _GetPath(const AStarNode& end);
  const std::vector<Vector2>& _OptimizationPath(const Corners& path);
  Mark& MarkOf(int row, int col);

  std::shared_ptr<const Grid> _grid;
  const GridNode* _startNode = nullptr;
  const GridNode* _endNode = nullptr;
  /// Places in `tempNode`, sorted by rising f from `openHead_` on; those before it have been taken. Shifting them is
  /// most of a search's work, so they are kept small.
  std::vector<uint32_t> _openList;
  size_t openHead_ = 0;
  std::vector<Mark> _closeSet;
  /// The records of the running search. They point at each other, so the capacity is set before it begins.
  std::vector<AStarNode> tempNode;
  std::vector<Vector2> vList;
  std::vector<Vector2> pList;
  Corners _pathNodes;
};

}  // namespace kelt
