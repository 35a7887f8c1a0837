/*
 * Scales each drag by `speed` and hands it to the subclass's Apply, with `target` or else the
 * object's own transform.
 */
#include "ui/controls/drag_handle.h"

#include "platform/gui/events/event_camera.h"
#include "platform/gui/events/ui_touch.h"
#include "platform/world/scene_object.h"

namespace kelt {

void DragHandle::OnDrag(Vector2 delta) {
  if (const std::shared_ptr<UiTouch>& touch = EventCamera::currentTouch()) touch->clicks = false;
  Apply(target ? *target : transform(), delta * speed);
}

}  // namespace kelt
