#pragma once

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/base/math/geometry.h"

namespace kelt {

/// The stretch of a ray's whole line that lies within a box, in lengths of the ray's direction.
struct RaySpan {
  /// Negative from inside the box.
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  /// The axis of the face through which the line enters.
  int axis = 0;

  /// None when the box lies beside the ray, behind it, or beyond `maxDistance`. The box may be flat.
  static std::optional<RaySpan> Through(Vector3 min, Vector3 max, const Ray& ray, float maxDistance) {
    RaySpan span;
    for (int axis = 0; axis < 3; ++axis) {
      const float origin = ray.origin[axis], direction = ray.direction[axis];
      if (direction == 0) {
        if (!(origin >= min[axis] && origin <= max[axis])) return std::nullopt;
        continue;
      }
      const float first = (min[axis] - origin) / direction, second = (max[axis] - origin) / direction;
      if (std::min(first, second) > span.enter) {
        span.enter = std::min(first, second);
        span.axis = axis;
      }
      span.leave = std::min(span.leave, std::max(first, second));
    }
    if (span.enter > span.leave || span.leave < 0 || span.enter > maxDistance) return std::nullopt;
    return span;
  }
};

}  // namespace kelt
