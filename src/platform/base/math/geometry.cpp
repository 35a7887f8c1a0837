/*
 * Tests axis-aligned boxes against points, boxes and rays, and planes against rays. A point counts
 * as a box of size zero, so the point versions reuse the box versions. Ray results are multiples
 * of the direction, and are lengths only if that is normalised.
 */
#include "platform/base/math/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/math/matrix.h"

namespace kelt {

void Bounds::Encapsulate(Vector3 point) { Encapsulate(Bounds{point, {}}); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Contains(Vector3 point) const { return Intersects({point, {}}); }

// Touching counts: on one axis, boxes from 0 to 2 and from 2 to 4 have a gap of 2 and a reach of 1
// + 1.
bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 gap = center - other.center;
  const Vector3 reach = extents() + other.extents();
  return std::abs(gap.x) <= reach.x && std::abs(gap.y) <= reach.y && std::abs(gap.z) <= reach.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  // Starting at 0 gives 0 from inside and rejects boxes behind the origin, whose leave is
  // negative.
  float enter = 0;
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float low = min()[axis] - ray.origin[axis];
    const float high = max()[axis] - ray.origin[axis];
    const float speed = ray.direction[axis];
    if (speed == 0) {
      if (low > 0 || high < 0) return std::nullopt;
      continue;
    }
    // A negative speed meets the high face first, hence min and max. For a box from 1 to 3, origin
    // 5 and speed -2, enter is 1 and leave is 2.
    enter = std::max(enter, std::min(low / speed, high / speed));
    leave = std::min(leave, std::max(low / speed, high / speed));
  }
  return enter <= leave ? std::optional(enter) : std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
  Bounds result{matrix.MultiplyPoint3x4(center), {}};
  for (int row = 0; row < 3; ++row) {
    // Absolute values add up the reach of each edge whatever its sign, which covers all eight
    // corners without visiting them.
    for (int column = 0; column < 3; ++column) result.size[row] += std::abs(matrix(row, column) * size[column]);
  }
  return result;
}

Plane Plane::Through(Vector3 point, Vector3 normal) {
  normal = normal.normalized();
  return {normal, -Vector3::Dot(normal, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  const float approach = Vector3::Dot(normal, ray.direction);
  if (std::abs(approach) < 1e-9f) return std::nullopt;
  const float along = -GetDistanceToPoint(ray.origin) / approach;
  return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace kelt
