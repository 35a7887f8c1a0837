/*
 * Turns a wanted direction into a place or an angle that the grid allows. World points have x and
 * z swapped on entry and swapped back in the result. Some methods step along a heading and test
 * the cells they meet; others work on neighbouring cells in whole degrees, where `GetCanMoveAngel`
 * chooses between the neighbour, a lean past it and a side step.
 */
#include <cmath>
#include <numbers>

#include "app/logger.h"
#include "scene/grid/grid.h"
#include "scene/map_terrain.h"

namespace kelt {
namespace {

/// One unit at an angle, in grid coordinates. Rounded from double precision, which every C library agrees on.
Vector2 Heading(float radians) {
  return {static_cast<float>(std::cos(double{radians})), static_cast<float>(std::sin(double{radians}))};
}

}  // namespace

Vector3 Grid::GetWalkPoint(Vector3 spt, float angle, float dis) const {
  return LastWalkablePoint(spt, angle, dis, true);
}

Vector3 Grid::GetJumpFreePoint(Vector3 spt, float angle, float dis) const {
  return LastWalkablePoint(spt, angle, dis, false);
}

Vector3 Grid::LastWalkablePoint(Vector3 spt, float angle, float dis, bool stopAtBlock) const {
  const Vector2 start{spt.z, spt.x};
  const Vector2 heading = Heading(angle / 180 * 3.1415927f);
  Vector2 last = start;
  float reached = 0;
  // With half a cell of 0.5 and `dis` 1.2, the samples lie at 0.5, 1.0 and 1.2. The cap ends the
  // loop for an infinite or NaN `dis`, which is never below `reached`.
  for (int sample = 0; sample < kMaxSamples; ++sample) {
    reached += SEARCH_UNIT;
    const bool isFinal = dis < reached;
    const Vector2 point = start + heading * (isFinal ? dis : reached);
    const GridNode* const node = getAbleNode(ToRow(point.x), ToCol(point.y));
    if (node) last = node->point();
    if (isFinal || (!node && stopAtBlock)) break;
  }
  return {last.y, 0, last.x};
}

Vector3 Grid::GetOffsetEnable(Vector3 pt, int angle, float speed) const {
  // Tries 5 degrees to both sides, then 10, up to 60, the lower angle first. The sums are 64-bit
  // so that an extreme angle cannot overflow.
  for (int64_t turn = 5; turn <= angleEnable; turn += 5) {
    for (const int64_t tried : {angle - turn, angle + turn}) {
      const Vector2 heading = Heading(static_cast<float>(tried) * conss);
      // The probe lies two cells ahead whatever the speed, and the height is taken at the probe's
      // node, not where the step ends.
      const Vector2 ahead = Vector2{pt.z, pt.x} + heading * (2 * SIDE_LENGTH);
      const GridNode* const probe = getAbleNode(ToRow(ahead.x), ToCol(ahead.y));
      if (!probe || balkRound(probe->row(), probe->col(), 1)) continue;
      const float height = MapTerrain::SampleTerrainPosition({probe->y(), pt.y, probe->x()}).y;
      return {pt.x + heading.y * speed, height, pt.z + heading.x * speed};
    }
  }
  return pt;
}

int Grid::GetCanMoveAngel(float x, float y, int angle, float) const {
  const int row = ToRow(x), col = ToCol(y);
  const auto neighbour = [&](int towards) {
    const Vector2 cell = GetNodePosByAngelEx(row, col, towards);
    return std::pair(static_cast<int>(cell.x), static_cast<int>(cell.y));
  };

  const auto [nextRow, nextCol] = neighbour(angle);
  if (nextRow == row && nextCol == col) return angle;
  const int straight = GetNodeAngel(row, col, nextRow, nextCol);
  if (CanWalkRound(nextRow, nextCol)) return straight;

  if (_IsWalkable(nextRow, nextCol)) {
    const int lean = _GetLeanAngel(row, col, nextRow, nextCol);
    if (lean != straight && std::abs(int64_t{_StandardAngle(angle)} - lean) < 90) return lean;
  }

  // An angle of 30 aims at the next row, where `straight` is 0. The deviation of 30 exceeds 9, so
  // 90 is tried, and 30 is kept if that side has no room.
  const int64_t deviation = int64_t{angle} - straight;
  if (std::abs(deviation) <= 9) return angle;
  const int sideways = straight + (deviation > 0 ? 90 : -90);
  const auto [sideRow, sideCol] = neighbour(sideways);
  return CanWalkRound(sideRow, sideCol) ? sideways : angle;
}

bool Grid::HasWalkableCellAlong(Vector3 pt, float radian, float distance) const {
  const double angle = radian, side = SIDE_LENGTH, slope = std::tan(angle);
  // One sample for each cell's length that the ray covers along an axis, of which it takes the share `component`.
  const auto anyAlongAxis = [&](double component, auto offsetAt) {
    // A started cell counts once more than 0.01 of it is covered: with side and component 1, a
    // distance of 2 gives two samples and 2.02 gives three. A component of 0 gives none, which
    // also keeps an angle of 0 from dividing by its slope.
    const double limit = (side - 0.01) + std::abs(component) * distance;
    for (int k = 1; component != 0 && k * side < limit && k <= kMaxSamples; ++k) {
      const auto [dz, dx] = offsetAt(std::copysign(k * side, component));
      if (IsWalkable(static_cast<float>(pt.z + dz), static_cast<float>(pt.x + dx))) return true;
    }
    return false;
  };
  return anyAlongAxis(std::cos(angle), [&](double dz) { return std::pair(dz, slope * dz); }) ||
         anyAlongAxis(std::sin(angle), [&](double dx) { return std::pair(dx / slope, dx); });
}

Vector2 Grid::GetNodePosByAngelEx(int row, int col, int angle) const {
  const Vector2 cell{static_cast<float>(row), static_cast<float>(col)};
  angle = _StandardAngle(angle);
  if (angle < -135) return cell + Vector2{-1, 0};
  if (angle < -45) return cell + Vector2{0, -1};
  if (angle < 45) return cell + Vector2{1, 0};
  if (angle < 153) return cell + Vector2{0, 1};  // Servers expect 153, not 135.
  if (angle <= 180) return cell + Vector2{-1, 0};
  // Reached for angles above 540, as 600 becomes 240. `GetCanMoveAngel` recognises the unchanged
  // cell and returns its angle as it came.
  Logger::LogError(" angle 角度错误:{}", angle);
  return cell;
}

int Grid::GetNodeAngel(int row, int col, int tRow, int tCol) {
  // The column difference goes first, so 0 points to the next row and 90 to the next column. The
  // cast below truncates towards zero.
  const double radians = std::atan2(static_cast<double>(tCol) - col, static_cast<double>(tRow) - row);
  return static_cast<int>(radians * 180 / std::numbers::pi);
}

int Grid::_GetLeanAngel(int row, int col, int tRow, int tCol) const {
  // From (5, 5) to (5, 6) this tries (4, 6) at 135 degrees, then (6, 6) at 45. A diagonal target
  // is not shifted and is tested itself.
  for (const int side : {-1, 1}) {
    const int leanRow = tRow + (row == tRow ? side : 0);
    const int leanCol = tCol + (row != tRow && col == tCol ? side : 0);
    if (CanWalkRound(leanRow, leanCol)) return GetNodeAngel(row, col, leanRow, leanCol);
  }
  return GetNodeAngel(row, col, tRow, tCol);
}

int Grid::_StandardAngle(int angle) { return angle > 180 ? angle - 360 : (angle < -180 ? angle + 360 : angle); }

}  // namespace kelt
