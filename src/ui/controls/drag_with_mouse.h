#pragma once

#include "ui/controls/drag_handle.h"

namespace kelt {

/// Moves its target in the plane.
class DragWithMouse final : public DragHandle {
 public:
  /// Whether a pixel moves it by one of its own units. Otherwise that is scaled by the UI root's scale.
  bool isUI = false;

 private:
  void Start() override;
  void Apply(Transform& moved, Vector2 delta) override;

  Ref<Transform> _uiRoot;
};

}  // namespace kelt
