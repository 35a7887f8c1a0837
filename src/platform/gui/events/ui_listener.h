/*
 * Turns the virtual input calls of a component into events that other code can subscribe to.
 * EventCamera::Notify reaches the listener like the other handlers on the object, and each
 * override raises the event of the same name with the owner as its first argument. Typed text is
 * not passed on, as OnText has no override here.
 */
#pragma once

#include "platform/gui/events/ui_event_handler.h"
#include "platform/gui/events/ui_hooks.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// Offers the input events of its object to code that is not a component of it:
///   UiListener::Get(button)->onClick.Add([](Ref<SceneObject> clicked) { ... });
class UiListener : public Component, public UiEventHandler {
 public:
  /// The object's listener, added when it has none.
  static Ref<UiListener> Get(const Ref<SceneObject>& object);

  UiEvent<> onClick;
  UiEvent<> onDoubleClick;
  // Has no counterpart among the global hooks.
  UiEvent<> onSubmit;
  UiEvent<bool> onHover;
  UiEvent<bool> onPress;
  UiEvent<bool> onSelect;
  UiEvent<float> onScroll;
  UiEvent<> onDragStart;
  UiEvent<Vector2> onDrag;
  UiEvent<> onDragEnd;
  // Unlike the hooks of the same names, these two leave out the dragged object; during the event
  // it can be read from EventCamera::currentTouch.
  UiEvent<> onDragOver;
  UiEvent<> onDragOut;
  UiEvent<Ref<SceneObject>> onDrop;
  UiEvent<KeyCode> onKey;
  UiEvent<bool> onTooltip;

 private:
  // Private here, but still reached through UiEventHandler, where the functions are public.
  void OnClick() override { onClick(&owner()); }
  void OnDoubleClick() override { onDoubleClick(&owner()); }
  void OnSubmit() override { onSubmit(&owner()); }
  void OnHover(bool isOver) override { onHover(&owner(), isOver); }
  void OnPress(bool isPressed) override { onPress(&owner(), isPressed); }
  void OnSelect(bool selected) override { onSelect(&owner(), selected); }
  void OnScroll(float delta) override { onScroll(&owner(), delta); }
  void OnDragStart() override { onDragStart(&owner()); }
  void OnDrag(Vector2 delta) override { onDrag(&owner(), delta); }
  void OnDragEnd() override { onDragEnd(&owner()); }
  void OnDragOver(const Ref<SceneObject>&) override { onDragOver(&owner()); }
  void OnDragOut(const Ref<SceneObject>&) override { onDragOut(&owner()); }
  void OnDrop(const Ref<SceneObject>& dropped) override { onDrop(&owner(), dropped); }
  void OnKey(KeyCode key) override { onKey(&owner(), key); }
  void OnTooltip(bool show) override { onTooltip(&owner(), show); }
};

}  // namespace kelt
