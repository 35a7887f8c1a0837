/*
 * Shifts the local x and y by each drag and leaves z alone.
 */
#include "ui/controls/drag_with_mouse.h"

#include "ui/ui_util.h"

namespace kelt {

void DragWithMouse::Start() {
  DragHandle::Start();
  _uiRoot = UIUtil::FindRootObject();
}

void DragWithMouse::Apply(Transform& moved, Vector2 delta) {
  // With a root scale of 0.01, a delta of 100 becomes 1.
  if (!isUI) delta = Vector2::Scale(delta, _uiRoot->localScale().xy());
  moved.SetLocalPosition(moved.localPosition() + Vector3{delta.x, delta.y, 0});
}

}  // namespace kelt
