#pragma once

#include <memory>

#include "platform/gui/controls/control.h"
#include "platform/gui/events/ui_touch.h"

namespace kelt {

/// An object that the player drags onto another. Afterwards it returns to its place, unless a handler has given it a
/// new parent; a clone is destroyed.
class DragDropItem : public Control {
 public:
  /// The direction in which a drag must begin, so that the other one is left to a scroll view.
  enum class Restriction { None, Horizontal, Vertical };

  Restriction restriction = Restriction::None;
  /// Drags a copy and leaves the item where it is.
  bool cloneOnDrag = false;
  bool interactable = true;
  /// The parent during the drag, for lifting the item out of a clipping panel.
  Ref<Transform> dragParent;

  bool isDragging() const { return dragging_; }

  void OnPress(bool isPressed) override;
  void OnDragStart() override;
  void OnDrag(Vector2 delta) override;
  void OnDragEnd() override;

  /// Returns the item that is being dragged, which is this one or its clone; empty when no drag begins.
  virtual Ref<DragDropItem> StartDragging();
  void StopDragging(const Ref<SceneObject>& surface);

 protected:
  void OnDisable() override;

  /// Called on the clone, which has this item's touch by then, before its `OnDragDropStart`.
  virtual void OnClone(const Ref<SceneObject>& /*original*/) {}
  virtual void OnDragDropStart();
  /// `surface` is what lies under the pointer, if anything.
  virtual void OnDragDropRelease(const Ref<SceneObject>& surface);

  std::shared_ptr<UiTouch> touch_;
  bool pressed_ = false;
  bool dragging_ = false;

 private:
  Ref<DragDropItem> DragClone();
  void SetColliderEnabled(bool enabled);

  Ref<Transform> home_;
  Vector3 homePosition_;
  int homeIndex_ = 0;
  /// From the pointer to the item, in its parent's space.
  Vector3 grip_;
  bool isClone_ = false;
};

}  // namespace kelt
