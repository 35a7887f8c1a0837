#pragma once

#include "app/lua/lua_behaviour.h"
#include "platform/gui/events/ui_event_handler.h"

namespace kelt {

class Collider;

/// Forwards its object's input events to the functions registered under their names, with the object as the first
/// argument. All but the start, steps and end of a drag need an enabled collider.
class LuaUIEventListener final : public LuaBehaviour, public UiEventHandler {
 public:
  /// A click raised by hand.
  void OnClickEvent() { OnClick(); }

 private:
  void OnClick() override;
  void OnSubmit() override;
  void OnDoubleClick() override;
  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnSelect(bool selected) override;
  void OnScroll(float delta) override;
  void OnDragStart() override;
  void OnDrag(Vector2 delta) override;
  void OnDragOver(const Ref<SceneObject>& dragged) override;
  void OnDragOut(const Ref<SceneObject>& dragged) override;
  void OnDragEnd() override;
  void OnDrop(const Ref<SceneObject>& dropped) override;
  void OnKey(KeyCode key) override;
  void OnTooltip(bool show) override;

  template <class... Args>
  void Forward(std::string_view event, const Args&... args);

  Ref<Collider> _c;
};

}  // namespace kelt
