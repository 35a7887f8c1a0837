#pragma once

#include <array>
#include <span>

#include "platform/base/math/geometry.h"

namespace kelt {

/// Left, right, bottom, top, near and far, with unit normals that point inwards.
using FrustumPlanes = std::array<Plane, 6>;

/// From a projection matrix times a world-to-camera matrix.
FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToProjection);

/// False when the box lies wholly behind one of the planes.
bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);

/// How far the box extends from its centre in a direction.
float ReachAlong(const Bounds& bounds, Vector3 direction);

}  // namespace kelt
