#pragma once

#include "platform/gui/controls/control.h"

namespace kelt {

/// What the components share that apply the drags on their object to a transform. Such a drag is no click.
class DragHandle : public Control {
 public:
  /// Without one, this object.
  Ref<Transform> target;
  float speed = 1;

  void OnDrag(Vector2 delta) final;

 protected:
  /// `delta` is the drag in pixels, times `speed`.
  virtual void Apply(Transform& moved, Vector2 delta) = 0;
};

}  // namespace kelt
