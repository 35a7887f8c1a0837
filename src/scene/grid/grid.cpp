/*
 * Decodes a map's terrain and area files into a table of nodes and answers questions about cells,
 * points and lines on it. The header must be read first, since it sizes the table, and the areas
 * last, since they go to nodes that the bitmap created. Points become cells through `ToIndex`, and
 * `Contains` then keeps a cell outside the grid from reaching the table.
 */
#include "scene/grid/grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/asset_const.h"
#include "platform/base/byte_reader.h"
#include "platform/base/error.h"
#include "platform/physics/physics.h"

namespace kelt {
namespace {

constexpr size_t kHeaderSize = 20;
/// Far outside any grid, yet its neighbours are still numbers that a float holds exactly.
constexpr float kFarIndex = 1 << 23;

/// Row and column steps, in the order that `AmendNode` prefers them.
constexpr std::pair<int, int> kRays[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

float ReadHundredths(ByteReader& reader) { return static_cast<float>(reader.Read<int32_t>()) / 100; }

}  // namespace

// Builds into a local grid, so a throw while reading leaves this one as it was. Nodes that were
// shared keep the old table alive after the move.
void Grid::InitTerrain(ByteSpan terrain, std::optional<ByteSpan> area) {
  Grid grid;
  grid.ReadHeader(terrain);
  grid.ReadBitmap(terrain.subspan(kHeaderSize));
  if (area) grid.ReadAreas(*area);
  *this = std::move(grid);
}

// With both sizes 0, `Contains` refuses any cell, so the null table is not read.
void Grid::Destroy() {
  _data = nullptr;
  _gridWidth = _gridHeight = 0;
}

void Grid::ReadHeader(ByteSpan terrain) {
  if (terrain.size() < kHeaderSize) Fail("the terrain file ends inside its header");
  ByteReader reader(terrain);
  _gridWidth = reader.Read<int32_t>();
  _gridHeight = reader.Read<int32_t>();
  _offsetX = ReadHundredths(reader);
  _offsetY = ReadHundredths(reader);
  SIDE_LENGTH = ReadHundredths(reader);
  SEARCH_UNIT = SIDE_LENGTH * 0.5f;

  const auto [shorter, longer] = std::minmax(_gridWidth, _gridHeight);
  if (shorter <= 0 || longer > kMaxExtent || int64_t{shorter} * longer > kMaxCells) {
    Fail("a terrain cannot have {} by {} cells", _gridWidth, _gridHeight);
  }
  if (SIDE_LENGTH <= 0) Fail("a terrain cannot have cells of side {}", SIDE_LENGTH);
}

void Grid::ReadBitmap(ByteSpan bitmap) {
  const size_t cells = static_cast<size_t>(_gridWidth) * _gridHeight;
  _data = std::make_shared<GridNode[]>(cells);
  // A short bitmap leaves the remaining slots empty, and extra bytes are ignored. Bits count from
  // the lowest: n = 10 is bit 2 of byte 1, which in a grid of width 4 is row 2, column 2.
  for (size_t n = 0; n < std::min(cells, bitmap.size() * 8); ++n) {
    if (!(bitmap[n / 8] >> n % 8 & 1)) continue;
    const int row = static_cast<int>(n % _gridWidth), col = static_cast<int>(n / _gridWidth);
    Slot(row, col) = GridNode(row, col, _offsetX + SIDE_LENGTH * static_cast<float>(row),
                              _offsetY + SIDE_LENGTH * static_cast<float>(col), true);
  }
}

// The areas go row after row, unlike the bitmap.
void Grid::ReadAreas(ByteSpan area) {
  constexpr size_t kEntrySize = sizeof(int16_t);
  if (area.size() < kEntrySize) Fail("the area file ends inside its first number");
  ByteReader reader(area);
  // A file of one number gives that area to all walkable cells, a negative one counting as 0.
  // Numbers listed cell by cell are stored as they come.
  const bool isUniform = area.size() == kEntrySize;
  const int uniformArea = isUniform ? std::max<int>(reader.Read<int16_t>(), 0) : 0;
  for (int row = 0; row < _gridWidth; ++row) {
    for (int col = 0; col < _gridHeight; ++col) {
      GridNode* const node = getAbleNode(row, col);
      // The file has no entry for a cell without a node, so the reader must not advance here.
      if (!node) continue;
      if (!isUniform && reader.remaining() < kEntrySize) Fail("the area file ends before cell ({}, {})", row, col);
      node->SetAreaId(isUniform ? uniformArea : reader.Read<int16_t>());
    }
  }
}

int Grid::ToIndex(float value, float offset) const {
  // The two factors do not cancel in single precision: they decide the points on a cell's edge.
  const float index = std::floor((value - offset + SEARCH_UNIT) / SIDE_LENGTH * 1000 * 0.001f);
  // The bounds come before the cast because an int cannot hold every float. NaN fails the
  // comparison and so ends at the far negative index, outside the grid.
  return static_cast<int>(index > -kFarIndex ? std::min(index, kFarIndex) : -kFarIndex);
}

GridNode* Grid::getAbleNodeBy(float x, float y, bool& hasAmend) const {
  const int row = ToRow(x), col = ToCol(y);
  hasAmend = !_IsWalkable(row, col);
  return hasAmend ? AmendNode(row, col) : &Slot(row, col);
}

GridNode* Grid::AmendNode(int row, int col) const {
  for (int64_t distance = 1; distance < _gridWidth + _gridHeight; ++distance) {
    for (const auto& [rowStep, colStep] : kRays) {
      if (GridNode* const node = getAbleNode(row + rowStep * distance, col + colStep * distance)) return node;
    }
  }
  return nullptr;
}

GridNode& Grid::CreateNode(int row, int col) {
  if (!Contains(row, col)) Fail("the cell ({}, {}) lies outside the grid", row, col);
  return Slot(row, col) = GridNode(row, col, ToX(row), ToY(col), true);
}

std::shared_ptr<GridNode> Grid::Share(GridNode* node) const {
  // Points at the node but owns the whole table, so one kept node holds all of it in memory.
  return node ? std::shared_ptr<GridNode>(_data, node) : nullptr;
}

int Grid::GetPointAreaId(float x, float y) const {
  bool amended = false;
  const GridNode* const node = getAbleNodeBy(x, y, amended);
  return node ? node->areaid() : 0;
}

bool Grid::CanWalkRound(int row, int col) const {
  if (!_IsWalkable(row, col)) return false;
  const auto free = [&](int rowStep, int colStep) { return _IsWalkable(row + rowStep, col + colStep); };
  // A free pair on opposite sides is enough. Otherwise each corner needs a free cell among the
  // diagonal one and the two beside it: with just (-1, 0) and (0, 1) free, the corner (1, -1) has
  // none and the answer is false.
  if ((free(-1, 0) && free(1, 0)) || (free(0, 1) && free(0, -1))) return true;
  const auto corner = [&](int rowStep, int colStep) {
    return free(rowStep, colStep) || free(rowStep, 0) || free(0, colStep);
  };
  return corner(-1, -1) && corner(-1, 1) && corner(1, 1) && corner(1, -1);
}

bool Grid::isBalkPath(float sx, float sy, float tx, float ty, int areaId) const {
  Vector2 point{sx, sy};
  const Vector2 line = Vector2{tx, ty} - point;
  float samples = line.magnitude() / SEARCH_UNIT;
  // Written as a negation so that NaN counts as blocked too.
  if (!(samples <= kMaxSamples)) return true;
  // The start is not tested, and the last sample may pass the end: 2.5 samples make three rounds.
  // A line of length 0 makes none and is not blocked.
  for (const Vector2 step = line / samples; samples > 0; --samples) {
    point += step;
    const GridNode* const node = getAbleNode(ToRow(point.x), ToCol(point.y));
    if (!node || (areaId != kAnyArea && node->areaid() != areaId)) return true;
    if (balkRound(node->row(), node->col(), 1)) return true;
  }
  return false;
}

bool Grid::isBalkPath(const GridNode& sNode, const GridNode& tNode) const {
  return isBalkPath(sNode.x(), sNode.y(), tNode.x(), tNode.y(), kAnyArea);
}

bool Grid::CheckInTerrain(float x, float z) const {
  // From height 100 the ray reaches down to -100; a collider outside that span is not found.
  return Physics::Raycast({{x, opt.y, z}, st}, 200, AssetConst::PHY_LAYER()).has_value();
}

}  // namespace kelt
