/*
 * Finds a way between two points of a grid, given as the points to walk to after the start.
 * FindPath tries the straight line first; if that is blocked, _SearchPath spreads over the cells,
 * _GetPath reduces the chain it finds to corners, and _OptimizationPath drops corners that a
 * straight line can skip. InitGrid has to come first, since without a grid the path is empty. The
 * result is a member, so the next FindPath overwrites what a caller still refers to.
 */
#include "scene/grid/a_star.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "scene/grid/grid.h"

namespace kelt {
namespace {

// Costs are ten times the length in cells: 10 for a straight step, and 14 for a diagonal, whose
// length is about 1.41.
struct Step {
  int row, col;
  float cost;
};

constexpr Step NEARBY[] = {{-1, -1, 14}, {0, -1, 10}, {1, -1, 14}, {1, 0, 10},
                           {1, 1, 14},   {0, 1, 10},  {-1, 1, 14}, {-1, 0, 10}};
/// The extra cost of a cell that touches an unwalkable one.
constexpr float kWallCost = 10;

// The direction from a cell to the one it was reached from. The record must have a parent, which
// the start has not.
std::pair<int, int> StepBack(const AStarNode& record) {
  return {record.parent->node->row() - record.node->row(), record.parent->node->col() - record.node->col()};
}

}  // namespace

void AStar::InitGrid(std::shared_ptr<const Grid> grid) {
  _grid = std::move(grid);
  Destroy();
}

void AStar::Destroy() {
  // Assigning new vectors gives the memory back, which clearing would not. The grid stays, and the
  // next search sizes the lists again.
  _openList = std::vector<uint32_t>();
  _closeSet = std::vector<Mark>();
  tempNode = std::vector<AStarNode>();
}

const std::vector<Vector2>& AStar::FindPath(float startX, float startY, float endX, float endY) {
  vList.clear();
  if (!_grid) return vList;
  bool amended = false;
  _startNode = _grid->getAbleNodeBy(startX, startY, amended);
  _endNode = _grid->getAbleNodeBy(endX, endY, amended);
  // Two points in the same cell give an empty path, just as an unreachable end does.
  if (!_startNode || !_endNode || _startNode == _endNode) return vList;

  // Both lookups share the flag. If it is set after them, the path ends at the end cell's own
  // point instead of the given coordinates.
  const Vector2 end = amended ? _endNode->point() : Vector2{endX, endY};
  if (_grid->isBalkPath(startX, startY, end.x, end.y, _startNode->areaid())) {
    const Corners* const corners = _SearchPath();
    if (!corners) return vList;
    const std::vector<Vector2>& points = _OptimizationPath(*corners);
    // The first point is the start cell's, where the walker already is. There is always one, so
    // the range is valid.
    vList.assign(points.begin() + 1, points.end());
  }
  vList.push_back(end);
  return vList;
}

const AStar::Corners* AStar::_SearchPath() {
  _ResetCloseSet();
  _AddNode({.node = _startNode});
  // Taken entries stay in front of `openHead_` instead of being erased. Reaching the limit gives
  // null, the same as running out of cells.
  for (int taken = 0; taken < COST_MAXVALUE && openHead_ < _openList.size(); ++taken) {
    const AStarNode& current = tempNode[_openList[openHead_++]];
    MarkOf(current.node->row(), current.node->col()) = Mark::Closed;
    if (current.node == _endNode) return &_GetPath(current);
    OpenNeighbours(current);
  }
  return nullptr;
}

void AStar::_ResetCloseSet() {
  const size_t cells = static_cast<size_t>(_grid->gridWidth()) * _grid->gridHeight();
  _closeSet.assign(cells, Mark::Untouched);

  // Room for the worst case. The pages that no search reaches are never touched.
  const size_t mostRecords = std::min(cells, 1 + std::size(NEARBY) * COST_MAXVALUE);
  tempNode.clear();
  // Parents are pointers into `tempNode`, so it must not reallocate during a search. The bound
  // holds because a cell gets at most one record, and each record taken adds at most eight.
  tempNode.reserve(mostRecords);
  _openList.clear();
  _openList.reserve(mostRecords);
  openHead_ = 0;
}

// Rows count along the width: with a width of 100, row 3 and column 2 give 203. There is no range
// check, so callers test Contains first.
AStar::Mark& AStar::MarkOf(int row, int col) { return _closeSet[col * _grid->gridWidth() + row]; }

// The first record that reaches a cell keeps it, even if a cheaper way turns up later.
void AStar::OpenNeighbours(const AStarNode& current) {
  const Grid& grid = *_grid;
  const int fromRow = current.node->row(), fromCol = current.node->col();
  for (const Step& step : NEARBY) {
    const int row = fromRow + step.row, col = fromCol + step.col;
    if (!grid.Contains(row, col) || MarkOf(row, col) != Mark::Untouched) continue;
    const GridNode* const node = grid.getAbleNode(row, col);
    if (!node || node->areaid() != _startNode->areaid()) continue;

    // A diagonal step into a cell beside a wall costs 14 + 10 = 24, which steers paths away from
    // walls where a detour is cheaper.
    const float g = current.g + step.cost + (grid.balkRound(row, col, 1) ? kWallCost : 0);
    // Counted in cells, not in step costs, so it stays below the true cost: 3 rows and 4 columns
    // away give 7, while the cheapest way costs 52.
    const int estimate = std::abs(row - _endNode->row()) + std::abs(col - _endNode->col());
    _AddNode({g, g + static_cast<float>(estimate), node, &current});
    MarkOf(row, col) = Mark::Opened;
  }
}

void AStar::_AddNode(const AStarNode& record) {
  // The part from `openHead_` on stays sorted by f, so the cheapest record is the next one taken.
  const auto place = _openList.begin() + static_cast<ptrdiff_t>(PlaceInOpenList(record.f));
  _openList.insert(place, static_cast<uint32_t>(tempNode.size()));
  tempNode.push_back(record);
}

// Among equals a record goes first at the head, last but one at the tail, and elsewhere where the bisection meets one.
size_t AStar::PlaceInOpenList(float f) const {
  const auto fAt = [this](size_t place) { return tempNode[_openList[place]].f; };
  size_t low = openHead_, high = _openList.size();
  if (low == high || f <= fAt(low)) return low;
  if (f >= fAt(high - 1)) return f > fAt(high - 1) ? high : high - 1;
  // With 20, 30, 30, 50 open, 40 passes the second 30 and lands before 50.
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (f == fAt(middle)) return middle;
    if (f > fAt(middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// From the cell before the end, through the cells where the chain turns, to the start.
const AStar::Corners& AStar::_GetPath(const AStarNode& end) {
  _pathNodes.clear();
  // The end is left out, because FindPath adds it. From (0,0) through (1,0), (2,0) and (3,1) to
  // (4,2), the corners are (3,1), (2,0) and (0,0).
  for (const AStarNode* corner = end.parent; corner->parent;) {
    _pathNodes.push_back(corner->node);
    const std::pair<int, int> direction = StepBack(*corner);
    while (corner->parent && StepBack(*corner) == direction) corner = corner->parent;
  }
  _pathNodes.push_back(_startNode);
  return _pathNodes;
}

const std::vector<Vector2>& AStar::_OptimizationPath(const Corners& path) {
  const GridNode* anchor = path.back();
  pList.assign(1, anchor->point());
  // Walks from the start towards the end and keeps a corner only when the next one cannot be
  // reached directly. With corners E, C, B, S, if S sees C but not E, the result is S, C, E. The
  // signed index skips the loop for fewer than three corners.
  for (ptrdiff_t i = std::ssize(path) - 3; i >= 0; --i) {
    if (!_grid->isBalkPath(*anchor, *path[i])) continue;
    anchor = path[i + 1];
    pList.push_back(anchor->point());
  }
  // A lone corner is the start itself, which is already in the list.
  if (path.size() >= 2) pList.push_back(path.front()->point());
  return pList;
}

}  // namespace kelt
