#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/base/math/geometry.h"
#include "platform/reflect/ref.h"

namespace kelt {

class Collider;

struct RaycastHit {
  Ref<Collider> collider;
  /// In world space.
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

/// Ray casts against the enabled colliders of active objects, where they are at the moment of the call.
///
/// A ray's direction need not have length 1; distances are world units. A ray misses a box that it starts inside, and
/// the back of a triangle. Triggers are hit like any other collider.
class Physics {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = ~0;
  /// Every layer but "Ignore Raycast".
  static constexpr int kDefaultLayers = ~(1 << 2);

  /// The nearest hit.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                           int layerMask = kDefaultLayers);
  /// One hit for each collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                            int layerMask = kDefaultLayers);
};

}  // namespace kelt
