#pragma once

#include <initializer_list>

#include "platform/base/math/matrix.h"

namespace kelt {

class Camera;

/// The identity, with its first rows replaced by the world-space rays from a perspective camera to up to four points
/// of its far plane. The view reaches from -1 to 1 on that plane.
Matrix4x4 RaysToFarPlane(const Camera& camera, std::initializer_list<Vector2> points);

}  // namespace kelt
