#pragma once

#include "platform/world/transform.h"
#include "ui/controls/drag_handle.h"

namespace kelt {

/// Tilts its target about the x axis of the target's parent, by the vertical part of a drag.
class SpinWithMouseX final : public DragHandle {
 private:
  static constexpr float kDegreesPerPixel = 0.5f;

  void Apply(Transform& moved, Vector2 delta) override {
    moved.SetLocalRotation(Quaternion::Euler(delta.y * kDegreesPerPixel, 0, 0) * moved.localRotation());
  }
};

}  // namespace kelt
