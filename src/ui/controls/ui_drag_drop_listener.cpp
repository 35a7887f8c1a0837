/*
 * Calls the script first and the base class's drag handling second, the latter only if the object
 * is still alive after the callback.
 */
#include "ui/controls/ui_drag_drop_listener.h"

#include "platform/base/log.h"
#include "platform/world/scene_object.h"

namespace kelt {

void UIDragDropListener::OnDragStart() {
  // Runs a copy, so a script may replace or clear onDragStart without destroying the function that
  // is executing.
  if (const auto notify = onDragStart) Guarded([&] { notify(&owner()); });
  if (alive()) DragDropItem::OnDragStart();
}

void UIDragDropListener::OnClone(const Ref<SceneObject>& original) {
  const Ref<UIDragDropListener> source = original->GetComponent<UIDragDropListener>();
  onDragStart = source->onDragStart;
  onDragDrop = source->onDragDrop;
}

void UIDragDropListener::OnDragDropRelease(const Ref<SceneObject>& surface) {
  if (const auto notify = surface ? onDragDrop : nullptr) Guarded([&] { notify(surface); });
  if (alive()) DragDropItem::OnDragDropRelease(surface);
}

}  // namespace kelt
