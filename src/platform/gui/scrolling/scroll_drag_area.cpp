/*
 * Forwards input to the scroll view that `Target` looks up afresh for each event, and drops it
 * while the component is disabled or no view is found.
 */
#include "platform/gui/scrolling/scroll_drag_area.h"

#include "platform/gui/controls/drag_drop_item.h"
#include "platform/gui/scrolling/scroll_view.h"

namespace kelt {

Ref<ScrollView> ScrollDragArea::Target() const {
  if (!enabled()) return nullptr;
  return scrollView ? scrollView : GetComponentInParent<ScrollView>();
}

void ScrollDragArea::OnPress(bool isPressed) {
  if (const Ref<ScrollView> view = Target()) view->Press(isPressed);
}

void ScrollDragArea::OnDrag(Vector2) {
  const Ref<DragDropItem> item = GetComponent<DragDropItem>();
  // The same drag is already moving the item, so the content stays put.
  if (item && item->isDragging()) return;
  if (const Ref<ScrollView> view = Target()) view->Drag();
}

void ScrollDragArea::OnScroll(float delta) {
  if (const Ref<ScrollView> view = Target()) view->Scroll(delta);
}

}  // namespace kelt
