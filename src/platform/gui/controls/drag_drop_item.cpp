#include "platform/gui/controls/drag_drop_item.h"

#include <cmath>
#include <utility>

#include "platform/gui/events/event_camera.h"
#include "platform/physics/collider.h"

namespace kelt {

void DragDropItem::OnPress(bool isPressed) {
  const std::shared_ptr<UiTouch>& touch = EventCamera::currentTouch();
  if (isPressed && !pressed_ && enabled() && interactable && touch && touch->isPrimary()) {
    touch_ = touch;
    pressed_ = true;
  } else if (!isPressed && (!touch_ || touch_ == touch)) {
    StopDragging(touch ? touch->current : nullptr);
    touch_ = nullptr;
    pressed_ = false;
  }
}

void DragDropItem::OnDragStart() {
  if (!enabled() || !touch_ || touch_ != EventCamera::currentTouch()) return;
  const bool sideways = std::abs(touch_->totalDelta.x) >= std::abs(touch_->totalDelta.y);
  if (restriction == Restriction::None || sideways == (restriction == Restriction::Horizontal)) StartDragging();
}

void DragDropItem::OnDrag(Vector2) {
  const Ref<Transform> parent = transform().parent();
  if (!dragging_ || !parent || !touch_ || touch_ != EventCamera::currentTouch()) return;
  if (const std::optional<Vector3> point = EventCamera::LocalPoint(*touch_, *parent)) {
    transform().SetLocalPosition(*point + grip_);
  }
}

void DragDropItem::OnDragEnd() {
  if (touch_ && touch_ == EventCamera::currentTouch()) StopDragging(touch_->current);
}

Ref<DragDropItem> DragDropItem::StartDragging() {
  if (!interactable || dragging_ || !transform().parent()) return nullptr;
  if (cloneOnDrag) return DragClone();
  dragging_ = true;
  OnDragDropStart();
  return this;
}

Ref<DragDropItem> DragDropItem::DragClone() {
  const Ref<SceneObject> original = &owner();
  const Ref<SceneObject> copy = Instantiate(original, transform().parent());
  copy->SetName(name() + " (Clone)");
  const std::shared_ptr<UiTouch> touch = std::exchange(touch_, nullptr);
  pressed_ = false;
  if (touch && touch->pressed == original) touch->last = touch->current = touch->pressed = touch->dragged = copy;

  const Ref<DragDropItem> item = copy->GetComponent<DragDropItem>();
  item->pressed_ = item->dragging_ = item->isClone_ = true;
  item->touch_ = touch;
  item->OnClone(original);
  item->OnDragDropStart();

  // The original will hear no more of this touch.
  if (!EventCamera::currentTouch()) EventCamera::SetCurrentTouch(touch);
  EventCamera::Notify(original, [](UiEventHandler& handler) {
    handler.OnPress(false);
    handler.OnHover(false);
  });
  return item;
}

void DragDropItem::StopDragging(const Ref<SceneObject>& surface) {
  if (std::exchange(dragging_, false)) OnDragDropRelease(Ref(surface));
}

void DragDropItem::OnDisable() {
  StopDragging(nullptr);
  touch_ = nullptr;
  pressed_ = false;
}

void DragDropItem::OnDragDropStart() {
  Transform& own = transform();
  home_ = own.parent();
  homePosition_ = own.localPosition();
  homeIndex_ = own.GetSiblingIndex();
  if (dragParent) own.SetParent(dragParent);
  // It would hide from the pointer whatever it is dragged over.
  SetColliderEnabled(false);

  grip_ = {};
  if (!touch_ || !own.parent()) return;
  touch_->clicks = false;
  UiTouch atPress = *touch_;
  atPress.position -= atPress.totalDelta;
  if (const std::optional<Vector3> point = EventCamera::LocalPoint(atPress, *own.parent())) {
    grip_ = own.localPosition() - *point;
  }
}

void DragDropItem::OnDragDropRelease(const Ref<SceneObject>&) {
  if (isClone_) return Destroy(&owner());
  if (owner().dying()) return;
  SetColliderEnabled(true);
  Transform& own = transform();
  const bool wasRehomed = own.parent() != (dragParent ? dragParent : home_);
  if (wasRehomed || !home_) return;
  if (own.parent() != home_) own.SetParent(home_);
  own.SetSiblingIndex(homeIndex_);
  own.SetLocalPosition(homePosition_);
}

void DragDropItem::SetColliderEnabled(bool enabled) {
  if (const Ref<Collider> collider = GetComponent<Collider>()) collider->SetEnabled(enabled);
}

}  // namespace kelt
