#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/bytes.h"
#include "scene/grid/grid_node.h"

namespace kelt {

/// A map's walk grid: square cells laid over the ground, each holding a node or nothing. Main thread only.
///
/// The grid's x runs along world z and counts in rows; its y runs along world x and counts in columns. Angles are
/// degrees from world +z towards world +x. Servers repeat these sums, so their order and their precision are fixed.
class Grid {
 public:
  static constexpr int kAnyArea = -1;
  /// The most cells along a side, and in all.
  static constexpr int kMaxExtent = 1 << 16;
  static constexpr int kMaxCells = 1 << 24;

  Grid(ByteSpan terrain, std::optional<ByteSpan> area) { InitTerrain(terrain, area); }

  /// Reads the terrain and area files. Throws for a malformed one, and then changes nothing.
  void InitTerrain(ByteSpan terrain, std::optional<ByteSpan> area);
  /// Leaves a grid without cells.
  void Destroy();

  /// The number of rows, and of columns.
  int gridWidth() const { return _gridWidth; }
  int gridHeight() const { return _gridHeight; }
  /// The centre of the first cell.
  float OffsetX() const { return _offsetX; }
  float OffsetY() const { return _offsetY; }

  /// The nearest row or column; halfway goes up.
  int ToRow(float x) const { return ToIndex(x, _offsetX); }
  int ToCol(float y) const { return ToIndex(y, _offsetY); }
  /// The lower edge of a cell.
  float ToX(int row) const { return SIDE_LENGTH * static_cast<float>(row) - SEARCH_UNIT + _offsetX; }
  float ToY(int col) const { return SIDE_LENGTH * static_cast<float>(col) - SEARCH_UNIT + _offsetY; }

  // Nodes: null where there is none. They live as long as the table, or as a pointer from `Share`.

  bool Contains(int64_t row, int64_t col) const {
    return static_cast<uint64_t>(row) < static_cast<uint64_t>(_gridWidth) &&
           static_cast<uint64_t>(col) < static_cast<uint64_t>(_gridHeight);
  }
  GridNode* getNodeBy(int64_t row, int64_t col) const {
    return Contains(row, col) && Slot(row, col).exists_ ? &Slot(row, col) : nullptr;
  }
  GridNode* getNode(float x, float y) const { return getNodeBy(ToRow(x), ToCol(y)); }
  GridNode* getAbleNode(int64_t row, int64_t col) const { return _IsWalkable(row, col) ? &Slot(row, col) : nullptr; }
  /// The point's node if it is walkable; otherwise sets `hasAmend` and answers `AmendNode`.
  GridNode* getAbleNodeBy(float x, float y, bool& hasAmend) const;
  /// The first walkable node on the eight rays from a cell. One off the rays is not found, however near.
  GridNode* AmendNode(int row, int col) const;
  /// Puts a walkable node into a cell. Its point is the cell's lower corner, not its centre. Throws outside the grid.
  GridNode& CreateNode(int row, int col);
  std::shared_ptr<GridNode> Share(GridNode* node) const;

  // Tests.

  bool _IsWalkable(int64_t row, int64_t col) const { return Contains(row, col) && Slot(row, col)._walkable; }
  bool IsWalkable(float x, float y) const { return _IsWalkable(ToRow(x), ToCol(y)); }
  bool IsWalkable(Vector2 point) const { return IsWalkable(point.x, point.y); }
  /// Takes v.x and v.z as the grid's x and y, unswapped.
  bool IsWalkable(Vector3 v) const { return IsWalkable(v.x, v.z); }
  /// The area of `getAbleNodeBy`, or 0.
  int GetPointAreaId(float x, float y) const;
  /// Whether any of the eight cells at distance `r` is missing or blocked.
  bool balkRound(int row, int col, int r) const;
  /// Whether the cell is walkable and has room around it.
  bool CanWalkRound(int row, int col) const;
  /// Whether the straight line is blocked: it enters another area, or a cell that is or touches an unwalkable one.
  bool isBalkPath(float sx, float sy, float tx, float ty, int areaId) const;
  bool isBalkPath(const GridNode& sNode, const GridNode& tNode) const;
  /// Whether a collider of the layer "Phy" lies under the point. These two take world coordinates.
  bool CheckInTerrain(float x, float z) const;
  bool CheckInTerrain(Vector3 v) const { return CheckInTerrain(v.x, v.z); }

  // Movement. Vector3s are in world coordinates.

  /// The point of the last walkable node before the first block, or else the start; at height 0.
  Vector3 GetWalkPoint(Vector3 spt, float angle, float dis) const;
  /// The same, passing over blocks.
  Vector3 GetJumpFreePoint(Vector3 spt, float angle, float dis) const;
  /// A step of `speed` along a wall, turned as little as possible from `angle`; `pt` when there is none.
  Vector3 GetOffsetEnable(Vector3 pt, int angle, float speed) const;
  /// The direction to move in when `angle` is wanted. `speed` is not used.
  int GetCanMoveAngel(float x, float y, int angle, float speed) const;
  /// Whether any cell along the ray is walkable.
  bool HasWalkableCellAlong(Vector3 pt, float radian, float distance) const;
  /// The row and column of the neighbour in a direction.
  Vector2 GetNodePosByAngelEx(int row, int col, int angle) const;
  static int GetNodeAngel(int row, int col, int tRow, int tCol);
  /// The direction of a roomy cell beside the neighbour, or else of the neighbour.
  int _GetLeanAngel(int row, int col, int tRow, int tCol) const;
  /// Takes off or adds one full turn at most.
  static int _StandardAngle(int angle);

  /// The edge of a cell in world units, and half of it: the distance between the samples along a line.
  float SIDE_LENGTH = 0;
  float SEARCH_UNIT = 0;
  /// The widest turn that `GetOffsetEnable` tries.
  static constexpr int angleEnable = 60;

 private:
  static constexpr float conss = 0.017453292f;
  static constexpr Vector3 opt = {0, 100, 0};
  static constexpr Vector3 st = Vector3::Down();
  /// More than any line across the largest grid takes. It ends the walks that a script sends to infinity.
  static constexpr int kMaxSamples = 8 * kMaxExtent;

  Grid() = default;

  void ReadHeader(ByteSpan terrain);
  void ReadBitmap(ByteSpan bitmap);
  void ReadAreas(ByteSpan area);
  int ToIndex(float value, float offset) const;
  GridNode& Slot(int64_t row, int64_t col) const { return _data[col * _gridWidth + row]; }
  Vector3 LastWalkablePoint(Vector3 spt, float angle, float dis, bool stopAtBlock) const;

  /// Column after column. An empty slot is never walkable.
  std::shared_ptr<GridNode[]> _data;
  int _gridWidth = 0;
  int _gridHeight = 0;
  float _offsetX = 0;
  float _offsetY = 0;
};

inline bool Grid::balkRound(int row, int col, int r) const {
  const int64_t below = int64_t{row} - r, above = int64_t{row} + r, left = int64_t{col} - r, right = int64_t{col} + r;
  if (!Contains(below, left) || !Contains(above, right)) return true;
  return !(Slot(row, left)._walkable && Slot(row, right)._walkable && Slot(below, col)._walkable &&
           Slot(above, col)._walkable && Slot(below, left)._walkable && Slot(below, right)._walkable &&
           Slot(above, left)._walkable && Slot(above, right)._walkable);
}

}  // namespace kelt
