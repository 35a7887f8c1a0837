/*
 * Passes input events on to script functions registered by event name. Most handlers go through
 * Forward, which drops the event unless the object has an enabled collider; the three
 * drag-progress handlers call the delegate directly.
 */
#include "app/lua/lua_ui_event_listener.h"

#include "platform/physics/collider.h"
#include "platform/world/scene_object.h"

namespace kelt {

template <class... Args>
void LuaUIEventListener::Forward(std::string_view event, const Args&... args) {
  // The collider is kept once found; until then each event looks again.
  if (!_c) _c = GetComponent<Collider>();
  if (_c && _c->enabled()) _CallDelegate(event, owner(), args...);
}

void LuaUIEventListener::OnClick() { Forward("OnClick"); }
void LuaUIEventListener::OnSubmit() { Forward("OnSubmit"); }
void LuaUIEventListener::OnDoubleClick() { Forward("OnDoubleClick"); }
void LuaUIEventListener::OnHover(bool isOver) { Forward("OnHover", isOver); }
void LuaUIEventListener::OnPress(bool isPressed) { Forward("OnPress", isPressed); }
void LuaUIEventListener::OnSelect(bool selected) { Forward("OnSelect", selected); }
void LuaUIEventListener::OnScroll(float delta) { Forward("OnScroll", delta); }
// The dragged object is not passed on to the script.
void LuaUIEventListener::OnDragOver(const Ref<SceneObject>&) { Forward("OnDragOver"); }
void LuaUIEventListener::OnDragOut(const Ref<SceneObject>&) { Forward("OnDragOut"); }
void LuaUIEventListener::OnKey(KeyCode key) { Forward("OnKey", key); }
void LuaUIEventListener::OnTooltip(bool show) { Forward("OnTooltip", show); }

void LuaUIEventListener::OnDrop(const Ref<SceneObject>& dropped) {
  if (dropped) {
    Forward("OnDrop", dropped);
  } else {
    // An empty drop leaves the argument out, so the function gets just the owner.
    Forward("OnDrop");
  }
}

// Bypassing Forward lets a drag still report its end after the collider is disabled.
void LuaUIEventListener::OnDragStart() { _CallDelegate("OnDragStart", owner()); }
void LuaUIEventListener::OnDrag(Vector2 delta) { _CallDelegate("OnDrag", owner(), delta); }
void LuaUIEventListener::OnDragEnd() { _CallDelegate("OnDragEnd", owner()); }

}  // namespace kelt
