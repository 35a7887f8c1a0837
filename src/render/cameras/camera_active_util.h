#pragma once

#include <span>

#include "platform/base/math/geometry.h"

namespace kelt {

class CameraActiveUtil {
 public:
  /// Writes the left, right, bottom, top, near and far planes to the start of `planes`. Throws when they do not fit.
  static void CalculateFrustumPlanes(std::span<Plane> planes, const Matrix4x4& worldToProjectMatrix);
};

}  // namespace kelt
