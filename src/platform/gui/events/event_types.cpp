/*
 * Registers the input event types with the reflection registry under the names given as strings.
 * DescribeUiEvents is the entry point and runs two helpers: one for the touch and the event
 * camera, the other for actions, global hooks and the listener component. The strings are separate
 * from the C++ names, so renaming a member does not rename what is registered. A new event needs
 * its own line here to be described.
 */
#include "platform/gfx/cameras/camera.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/events/ui_action.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/gui/gui_types.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

// Of UiTouch, the members camera, down and dragStarted are left out, so the description does not
// offer them.
void DescribeEventCamera(reflect::Registry& types) {
  types.Class<UiTouch>("UiTouch")
      .Property("id", &UiTouch::id)
      .Property("position", &UiTouch::position)
      .Property("delta", &UiTouch::delta)
      .Property("totalDelta", &UiTouch::totalDelta)
      .Field("last", &UiTouch::last)
      .Field("current", &UiTouch::current)
      .Field("pressed", &UiTouch::pressed)
      .Field("dragged", &UiTouch::dragged)
      .Field("clicks", &UiTouch::clicks);
  types.Enum<EventCamera::EventType>("EventCameraType",
                                     {{"Ui", EventCamera::EventType::Ui}, {"World", EventCamera::EventType::World}});
  // The three settings are registered as Stored. The current touch and the selected object come
  // with a setter, while the camera and the hovered object have only a getter. Raycast is wrapped
  // in a lambda that returns the object alone, without the camera that hit it.
  types.Class<EventCamera, Component>("EventCamera")
      .Stored("eventType", &EventCamera::eventType)
      .Stored("eventReceiverMask", &EventCamera::eventReceiverMask)
      .Stored("allowMultiTouch", &EventCamera::allowMultiTouch)
      .Property("camera", &EventCamera::camera)
      .Property("currentTouch", &EventCamera::currentTouch, &EventCamera::SetCurrentTouch)
      .Property("hoveredObject", &EventCamera::hoveredObject)
      .Property("selectedObject", &EventCamera::selectedObject, &EventCamera::SetSelectedObject)
      .Method("Raycast", [](Vector2 screenPosition) { return EventCamera::Raycast(screenPosition).object; });
}

void DescribeListeners(reflect::Registry& types) {
  types.Class<UiAction>("UiAction").Stored("target", &UiAction::target).Stored("method", &UiAction::method);
  // These are the same seventeen hooks that UiHooks::Clear empties, so a change to one list
  // belongs in the other.
  types.Class<UiHooks>("UiHooks")
      .Event("onClick", &UiHooks::onClick)
      .Event("onDoubleClick", &UiHooks::onDoubleClick)
      .Event("onHover", &UiHooks::onHover)
      .Event("onPress", &UiHooks::onPress)
      .Event("onSelect", &UiHooks::onSelect)
      .Event("onScroll", &UiHooks::onScroll)
      .Event("onDrag", &UiHooks::onDrag)
      .Event("onDragStart", &UiHooks::onDragStart)
      .Event("onDragOver", &UiHooks::onDragOver)
      .Event("onDragOut", &UiHooks::onDragOut)
      .Event("onDragEnd", &UiHooks::onDragEnd)
      .Event("onDrop", &UiHooks::onDrop)
      .Event("onKey", &UiHooks::onKey)
      .Event("onTooltip", &UiHooks::onTooltip)
      .Event("onNavigate", &UiHooks::onNavigate)
      .Event("onPan", &UiHooks::onPan)
      .Event("onMouseMove", &UiHooks::onMouseMove)
      .Method("Clear", &UiHooks::Clear);
  // Differs from the hooks above in having onSubmit, and in lacking onNavigate, onPan and
  // onMouseMove, which are raised only globally.
  types.Class<UiListener, Component>("UiListener")
      .Method("Get", &UiListener::Get)
      .Event("onClick", &UiListener::onClick)
      .Event("onDoubleClick", &UiListener::onDoubleClick)
      .Event("onHover", &UiListener::onHover)
      .Event("onPress", &UiListener::onPress)
      .Event("onSelect", &UiListener::onSelect)
      .Event("onScroll", &UiListener::onScroll)
      .Event("onDrag", &UiListener::onDrag)
      .Event("onDragStart", &UiListener::onDragStart)
      .Event("onDragOver", &UiListener::onDragOver)
      .Event("onDragOut", &UiListener::onDragOut)
      .Event("onDragEnd", &UiListener::onDragEnd)
      .Event("onDrop", &UiListener::onDrop)
      .Event("onKey", &UiListener::onKey)
      .Event("onTooltip", &UiListener::onTooltip)
      .Event("onSubmit", &UiListener::onSubmit);
}

}  // namespace

void DescribeUiEvents(reflect::Registry& types) {
  DescribeEventCamera(types);
  DescribeListeners(types);
}

}  // namespace kelt
