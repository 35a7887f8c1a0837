#pragma once

#include "platform/base/math/vector.h"
#include "platform/reflect/ref.h"

namespace kelt {

class Camera;
class SceneObject;

/// A finger or a mouse button as the event cameras follow it. A handler may change it: to hand the drag to another
/// object, or to call off the click.
struct UiTouch {
  /// A finger's id, or -1, -2 and -3 for the left, right and middle mouse button.
  int id = -1;
  /// In screen pixels.
  Vector2 position;
  Vector2 delta;
  Vector2 totalDelta;

  /// Under the pointer before its last move, and now.
  Ref<SceneObject> last;
  Ref<SceneObject> current;
  Ref<SceneObject> pressed;
  Ref<SceneObject> dragged;
  /// The camera that saw `pressed`.
  Ref<Camera> camera;

  bool down = false;
  bool dragStarted = false;
  /// Whether the release will be a click.
  bool clicks = true;

  /// A finger, or the left button.
  bool isPrimary() const { return id >= -1; }
};

}  // namespace kelt
