#pragma once

#include "platform/base/math/vector.h"

namespace kelt {

/// For a component that gives the post-processing volume beside it an extent, as a box collider does.
class VolumeShape {
 public:
  /// In world space; the point itself when it is inside.
  virtual Vector3 ClosestPoint(Vector3 point) const = 0;

 protected:
  ~VolumeShape() = default;
};

}  // namespace kelt
