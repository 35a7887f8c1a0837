#pragma once

#include <optional>

#include "platform/base/math/geometry.h"
#include "platform/world/component.h"

namespace kelt {

/// A shape that rays can hit; see Physics. Moving or resizing one only marks it: the work waits for the next ray.
class Collider : public Component {
 public:
  /// A trigger marks a region rather than something solid.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

  /// The box around the shape, in world space.
  Bounds bounds() const;

 protected:
  /// Where a ray meets the shape, in the object's own space.
  struct Contact {
    /// In lengths of the ray's direction.
    float distance;
    Vector3 normal;
  };

  virtual Bounds localBounds() const = 0;
  /// The first contact of a ray in the object's own space, no further than `maxDistance`.
  virtual std::optional<Contact> Intersect(const Ray& ray, float maxDistance) const = 0;
  /// Call when `localBounds` has changed.
  void MarkMoved();

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override { MarkMoved(); }

 private:
  friend class ColliderTree;

  /// The collider's place in the tree while it is enabled.
  int slot_ = -1;
  bool isTrigger_ = false;
};

}  // namespace kelt
