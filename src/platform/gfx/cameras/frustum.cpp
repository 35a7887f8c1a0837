/*
 * Turns a view's matrix into six inward planes and tests boxes against them by comparing the
 * centre's distance with the box's reach.
 */
#include "platform/gfx/cameras/frustum.h"

#include <algorithm>
#include <cmath>

#include "platform/base/math/matrix.h"

namespace kelt {

FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToProjection) {
  FrustumPlanes planes;
  const Vector4 w = worldToProjection.GetRow(3);
  for (int i = 0; i < 6; ++i) {
    const Vector4 axis = worldToProjection.GetRow(i / 2);
    // Inside means -w <= x <= w, so w + x and w - x are both at least 0; y and z go likewise.
    const Vector4 plane = i % 2 == 0 ? w + axis : w - axis;
    const float length = plane.xyz().magnitude();
    // A degenerate plane becomes all zeros, which rejects no box.
    const float scale = length > 0 ? 1 / length : 0;
    planes[i] = {plane.xyz() * scale, plane.w * scale};
  }
  return planes;
}

bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
  return std::ranges::none_of(planes, [&](const Plane& plane) {
    return plane.GetDistanceToPoint(bounds.center) < -ReachAlong(bounds, plane.normal);
  });
}

float ReachAlong(const Bounds& bounds, Vector3 direction) {
  const Vector3 reach = Vector3::Scale(bounds.extents(), direction);
  return std::abs(reach.x) + std::abs(reach.y) + std::abs(reach.z);
}

}  // namespace kelt
