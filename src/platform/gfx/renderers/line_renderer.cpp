/*
 * Holds a line's positions and hands them out in world space. Changing them or their space
 * invalidates the bounds, so that they are asked for again before the next camera draws.
 */
#include "platform/gfx/renderers/line_renderer.h"

#include "platform/base/error.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr int kMaxPositions = 1 << 20;

}  // namespace

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
  positions_ = std::move(positions);
  InvalidateBounds();
}

void LineRenderer::SetPositionCount(int count) {
  // Checked before the resize, so a refused count leaves the line as it was. The most is
  // 1,048,576.
  if (count < 0 || count > kMaxPositions) Fail("A line cannot have {} positions", count);
  positions_.resize(count);
  InvalidateBounds();
}

size_t LineRenderer::Checked(int index) const {
  // Valid indices run from 0 to one less than the count, so an empty line has none.
  if (index < 0 || index >= positionCount()) Fail("A line of {} positions has no position {}", positionCount(), index);
  return index;
}

Vector3 LineRenderer::GetPosition(int index) const { return positions_[Checked(index)]; }

void LineRenderer::SetPosition(int index, Vector3 position) {
  positions_[Checked(index)] = position;
  InvalidateBounds();
}

void LineRenderer::SetUseWorldSpace(bool use) {
  useWorldSpace_ = use;
  InvalidateBounds();
}

void LineRenderer::AppendPoints(std::vector<Vector3>& points) {
  for (const Vector3 position : positions_) {
    points.push_back(useWorldSpace_ ? position : transform().TransformPoint(position));
  }
}

}  // namespace kelt
