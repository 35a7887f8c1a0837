/*
 * Turns the input events of a frame into presses, drags, clicks, hovers, selection, scrolling,
 * keys and tooltips. Process routes the events in order, and then updates the hover and the
 * tooltip once. Each mouse button and finger has a UiTouch that passes through Press, Move and
 * Release, and currentTouch names it while its handlers run. Raise tells the global hook first and
 * the object's handlers second. Handlers may change the touch or the selection in the middle of
 * this, so the code copies references and updates its own state before it raises an event.
 */
#include "platform/gui/events/event_router.h"

#include <utility>

#include "platform/base/time.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/events/ui_hooks.h"

namespace kelt {
namespace {

constexpr float kDoubleClickSeconds = 0.35f;
constexpr float kTooltipSeconds = 1;
constexpr float kScrollPerNotch = 0.1f;

// In pixels: how far a pointer moves before it drags, and before it no longer clicks.
struct Slack {
  float drag;
  float click;
};
// The mouse drags past 4 pixels and loses its click past 10, so a move of 6 pixels gives both a
// drag and a click.
constexpr Slack kMouseSlack = {4, 10};
constexpr Slack kFingerSlack = {12, 30};

// The object is taken by value, since a listener may change the touch that it comes from.
template <class Hook, class Method, class... Args>
void Raise(const Hook& hook, Ref<SceneObject> object, Method method, Args... args) {
  // The hook is called even when the object is null; Notify then does nothing.
  hook(object, args...);
  EventCamera::Notify(object, [&](UiEventHandler& handler) { (handler.*method)(args...); });
}

// For the events that mean nothing without an object.
template <class Hook, class Method, class... Args>
void RaiseOnObject(const Hook& hook, const Ref<SceneObject>& object, Method method, Args... args) {
  if (object) Raise(hook, object, method, args...);
}

// The range test relies on the four arrows standing together in KeyCode, from UpArrow to
// LeftArrow.
bool IsNavigation(KeyCode key) { return key == KeyCode::Tab || (key >= KeyCode::UpArrow && key <= KeyCode::LeftArrow); }

}  // namespace

EventRouter& EventRouter::instance() {
  static EventRouter router;
  return router;
}

EventRouter::EventRouter() {
  int id = 0;
  for (Pointer& button : mouseButtons_) {
    button = std::make_shared<UiTouch>();
    // Gives -1, -2 and -3. Press and Move tell a mouse button from a finger by the negative id.
    button->id = --id;
  }
}

void EventRouter::Process(bool multiTouch) {
  // Keys and text go to the selected object, so one that became inactive is let go before they are
  // routed.
  if (selected_ && !selected_->activeInHierarchy()) Select(nullptr);
  for (const InputEvent& event : Input::events()) {
    currentTouch = nullptr;
    Route(event, multiTouch);
  }
  // Things also move under a mouse that rests.
  currentTouch = mouseButtons_[0];
  Hover(mouseInUse_ ? EventCamera::Raycast(mouse_).object : nullptr);
  currentTouch = nullptr;
  // Comes after the pointer is cleared, so the handlers that show a tooltip find no current touch.
  ShowTooltipIfDue();
}

void EventRouter::Route(const InputEvent& event, bool multiTouch) {
  using enum InputEvent::Kind;
  switch (event.kind) {
    case MouseMove:
      return MoveMouse(event.position);
    case MouseDown:
    case MouseUp:
      // Moving first brings a running drag up to the final position before the button is released.
      MoveMouse(event.position);
      if (event.index < 0 || event.index >= std::ssize(mouseButtons_)) return;
      // A button that goes down while it still counts as held has its old press canceled first.
      // For one that is not held, Release returns at once.
      Release(mouseButtons_[event.index], /*canceled=*/event.kind == MouseDown);
      if (event.kind == MouseDown) Press(mouseButtons_[event.index], event.position);
      return;
    case Wheel:
      return RouteWheel(event.position);
    case Touch:
      return RouteTouch(event, multiTouch);
    case KeyDown:
      return RouteKey(event.key);
    case Text:
      return EventCamera::Notify(selected_, [&](UiEventHandler& handler) { handler.OnText(event.text); });
    case KeyUp:
      return;
  }
}

void EventRouter::MoveMouse(Vector2 position) {
  mouseInUse_ = true;
  const Vector2 delta = position - std::exchange(mouse_, position);
  if (delta == Vector2::Zero()) return;
  UiHooks::onMouseMove(delta);
  // Each move restarts the wait, so the mouse must rest for the full second. A tooltip already
  // shown stays while the mouse moves over the same object.
  if (!tooltipShown_) tooltipTime_ = Time::unscaledTime() + kTooltipSeconds;
  for (const Pointer& button : mouseButtons_) {
    if (button->down) Move(button, position);
    button->position = position;
  }
}

void EventRouter::RouteTouch(const InputEvent& event, bool multiTouch) {
  mouseInUse_ = false;
  if (event.phase == TouchPhase::Began) {
    // The extra finger is not stored, so its later events find no entry below and are dropped too.
    if (!multiTouch && !fingers_.empty()) return;
    const Pointer finger = fingers_[event.index] = std::make_shared<UiTouch>();
    finger->id = event.index;
    Hover(nullptr);
    return Press(finger, event.position);
  }
  const auto found = fingers_.find(event.index);
  if (found == fingers_.end()) return;
  // A copy, because the erase below destroys the map's pointer while Release still needs the
  // touch.
  const Pointer finger = found->second;
  // An Ended event may bring a new position as well; the drag gets it before the release.
  if (event.position != finger->position) Move(finger, event.position);
  if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
    fingers_.erase(found);
    Release(finger, event.phase == TouchPhase::Canceled);
  }
}

void EventRouter::RouteWheel(Vector2 notches) {
  const Ref<SceneObject> object = EventCamera::Raycast(mouse_).object;
  // Sideways scrolling reaches only the hook. Upright scrolling also reaches the object: 3 notches
  // arrive as about 0.3.
  if (notches.x != 0) UiHooks::onPan(object, notches);
  if (notches.y != 0) Raise(UiHooks::onScroll, object, &UiEventHandler::OnScroll, notches.y * kScrollPerNotch);
}

void EventRouter::RouteKey(KeyCode key) {
  if (IsNavigation(key)) UiHooks::onNavigate(selected_, key);
  Raise(UiHooks::onKey, selected_, &UiEventHandler::OnKey, key);
}

void EventRouter::Press(const Pointer& pointer, Vector2 position) {
  const auto [object, camera] = EventCamera::Raycast(position);
  UiTouch& touch = *pointer;
  touch.position = position;
  touch.delta = touch.totalDelta = {};
  touch.last = touch.current = touch.pressed = touch.dragged = object;
  touch.camera = camera;
  touch.down = touch.clicks = true;
  touch.dragStarted = false;

  currentTouch = pointer;
  if (touch.id < 0) Hover(object);
  // Must follow Hover, which starts a wait of its own when the object changes. A mouse press ends
  // that wait, while a held finger starts one.
  AwaitTooltip(touch.id < 0 ? nullptr : object);
  // Selects before the press is raised, so OnSelect comes ahead of OnPress. A press on nothing
  // clears the selection.
  Select(object);
  Raise(UiHooks::onPress, touch.pressed, &UiEventHandler::OnPress, true);
}

void EventRouter::Move(const Pointer& pointer, Vector2 position) {
  UiTouch& touch = *pointer;
  currentTouch = pointer;
  touch.delta = position - std::exchange(touch.position, position);
  touch.totalDelta += touch.delta;
  touch.last = std::exchange(touch.current, EventCamera::Raycast(position).object);

  const Slack slack = touch.id < 0 ? kMouseSlack : kFingerSlack;
  // The distance from the press, not the length of the path: 8 pixels out and back give 0. A click
  // once lost does not return, though.
  const float distance = touch.totalDelta.magnitude();
  if (distance > slack.click) touch.clicks = false;
  if (!touch.dragStarted) {
    if (distance <= slack.drag) return;
    touch.dragStarted = true;
    // The first drag makes up for the moves held back so far: two mouse moves of 3 pixels give one
    // OnDrag of 6.
    touch.delta = touch.totalDelta;
    AwaitTooltip(nullptr);
    Raise(UiHooks::onDragStart, touch.dragged, &UiEventHandler::OnDragStart);
    RaiseOnObject(UiHooks::onDragOver, touch.current, &UiEventHandler::OnDragOver, touch.dragged);
  } else if (touch.last != touch.current) {
    RaiseOnObject(UiHooks::onDragOut, touch.last, &UiEventHandler::OnDragOut, touch.dragged);
    RaiseOnObject(UiHooks::onDragOver, touch.current, &UiEventHandler::OnDragOver, touch.dragged);
  }
  Raise(UiHooks::onDrag, touch.dragged, &UiEventHandler::OnDrag, touch.delta);
}

void EventRouter::Release(const Pointer& pointer, bool canceled) {
  UiTouch& touch = *pointer;
  // Lets only the first release of a press through, even if a handler causes another.
  if (!std::exchange(touch.down, false)) return;
  currentTouch = pointer;
  // A canceled pointer is over nothing, so no drop is raised. The click below still needs its own
  // check, since a press on nothing has a null pressed object as well.
  touch.last = std::exchange(touch.current, canceled ? nullptr : EventCamera::Raycast(touch.position).object);
  AwaitTooltip(nullptr);

  if (touch.dragStarted) {
    RaiseOnObject(UiHooks::onDragOut, touch.last, &UiEventHandler::OnDragOut, touch.dragged);
    Raise(UiHooks::onDragEnd, touch.dragged, &UiEventHandler::OnDragEnd);
  }
  Raise(UiHooks::onPress, touch.pressed, &UiEventHandler::OnPress, false);
  if (touch.clicks && !canceled && touch.current == touch.pressed) {
    // Copied because Click keeps a reference, and a handler may change touch.pressed meanwhile.
    Click(Ref(touch.pressed));
  } else if (touch.dragStarted && touch.current != touch.dragged) {
    RaiseOnObject(UiHooks::onDrop, touch.current, &UiEventHandler::OnDrop, touch.dragged);
  }
  touch.pressed = touch.dragged = nullptr;
  touch.dragStarted = false;
}

void EventRouter::Click(const Ref<SceneObject>& object) {
  const float now = Time::unscaledTime();
  const bool isSecond = object && object == lastClicked_ && now - lastClickTime_ <= kDoubleClickSeconds;
  // A double click forgets its object, so that a third click starts afresh: clicks at 0, 0.2 and
  // 0.4 seconds give one double click, at 0.2.
  lastClicked_ = isSecond ? nullptr : object;
  lastClickTime_ = now;
  Raise(UiHooks::onClick, object, &UiEventHandler::OnClick);
  if (isSecond) RaiseOnObject(UiHooks::onDoubleClick, object, &UiEventHandler::OnDoubleClick);
}

void EventRouter::Select(const Ref<SceneObject>& object) {
  if (object == selected_) return;
  const Ref<SceneObject> wanted = object;
  // The selection changes before the old object is told, so its handlers already see the new one.
  RaiseOnObject(UiHooks::onSelect, std::exchange(selected_, wanted), &UiEventHandler::OnSelect, false);
  // A listener may have selected something else meanwhile.
  if (selected_ == wanted) RaiseOnObject(UiHooks::onSelect, wanted, &UiEventHandler::OnSelect, true);
}

void EventRouter::Hover(const Ref<SceneObject>& object) {
  if (object == hovered_) return;
  AwaitTooltip(object);
  RaiseOnObject(UiHooks::onHover, std::exchange(hovered_, object), &UiEventHandler::OnHover, false);
  RaiseOnObject(UiHooks::onHover, object, &UiEventHandler::OnHover, true);
}

void EventRouter::AwaitTooltip(const Ref<SceneObject>& candidate) {
  const Ref<SceneObject> owner = std::exchange(tooltipOwner_, candidate);
  tooltipTime_ = Time::unscaledTime() + kTooltipSeconds;
  // Raised last, when the new candidate and its time are in place. The old owner is told only if
  // its tooltip was showing.
  if (std::exchange(tooltipShown_, false)) Raise(UiHooks::onTooltip, owner, &UiEventHandler::OnTooltip, false);
}

void EventRouter::ShowTooltipIfDue() {
  if (tooltipShown_ || !tooltipOwner_ || Time::unscaledTime() < tooltipTime_) return;
  tooltipShown_ = true;
  Raise(UiHooks::onTooltip, tooltipOwner_, &UiEventHandler::OnTooltip, true);
}

}  // namespace kelt
