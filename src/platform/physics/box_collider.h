#pragma once

#include "platform/gfx/post/volume_shape.h"
#include "platform/physics/collider.h"

namespace kelt {

/// A box in its object's own space. It may be flat, as a widget's is.
///
/// One that is added to an object with a renderer starts out fitted to that renderer.
class BoxCollider final : public Collider, public VolumeShape {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

  /// Takes the centre and size of the object's renderer. Does nothing without one.
  void FitToRenderer();

  Vector3 ClosestPoint(Vector3 point) const override;

 private:
  void OnCreate() override;
  Bounds localBounds() const override;
  std::optional<Contact> Intersect(const Ray& ray, float maxDistance) const override;

  Vector3 center_;
  Vector3 size_ = Vector3::One();
  bool shaped_ = false;
};

}  // namespace kelt
