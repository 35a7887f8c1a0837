#pragma once

#include "platform/base/math/geometry.h"
#include "platform/base/math/matrix.h"

namespace kelt {

class SceneObject;
class Transform;

/// From the space of `from` into that of `to`, which is the world when null. It is made of the local placements between
/// the two, so it stays the same, bit for bit, however their common ancestor moves.
Matrix4x4 RelativeMatrix(const Transform& from, const Transform* to);

/// The smallest rectangle around both.
Rect Union(const Rect& a, const Rect& b);
/// The smallest rectangle around the transformed one.
Rect Transformed(const Rect& rect, const Matrix4x4& matrix);
/// The point at a fraction of the width and of the height.
constexpr Vector2 PointIn(const Rect& rect, Vector2 fraction) {
  return {rect.x + rect.width * fraction.x, rect.y + rect.height * fraction.y};
}
/// The part between two such points: left, bottom, right and top.
constexpr Rect PartOf(const Rect& rect, Vector4 region) {
  const Vector2 corner = PointIn(rect, {region.x, region.y});
  return {corner.x, corner.y, rect.width * (region.z - region.x), rect.height * (region.w - region.y)};
}

/// Whether two places differ by more than rounding.
constexpr bool AreApart(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() > 1e-4f; }
/// Sets the local x and y, unless the object is there already.
void MoveInPlane(Transform& transform, Vector2 localPosition);

/// Gives an object that is on the default layer that of its nearest ancestor that is not.
void InheritLayer(SceneObject& object);

}  // namespace kelt
