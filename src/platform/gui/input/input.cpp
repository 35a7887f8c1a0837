/*
 * Turns injected events into the input state that the program polls. The Inject calls only append
 * to a queue; BeginFrame clears what lasts a single frame, then applies the queue in order, and
 * the getters read the result until the next BeginFrame. Keys and mouse buttons share one template
 * for held, down and up, and one finger at a time also drives the mouse. All of it lives in the
 * one `state` object behind the static methods.
 */
#include "platform/gui/input/input.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/event.h"

namespace kelt {
namespace {

constexpr float kAxisStep = 0.1f;

// Keys, or mouse buttons.
template <class Id>
class Switches {
 public:
  // After a tap within one frame both flags are set while `held` is false.
  struct State {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
  };

  // Looks up without inserting, so an id that was never set reads as all false.
  State operator[](Id id) const {
    const auto found = states_.find(id);
    return found == states_.end() ? State{} : found->second;
  }

  void Set(Id id, bool held) {
    State& state = states_[id];
    // The repeated KeyDown of a held key stops here and does not raise `wentDown` again, though
    // the event is still listed in `events`.
    if (state.held == held) return;
    state.held = held;
    (held ? state.wentDown : state.wentUp) = true;
  }

  void BeginFrame() {
    for (auto& [id, state] : states_) state.wentDown = state.wentUp = false;
  }

 private:
  std::map<Id, State> states_;
};

bool HasEnded(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

struct InputState {
  std::vector<InputEvent> injected;
  std::vector<InputEvent> events;
  Switches<KeyCode> keys;
  Switches<int> buttons;
  std::string typed;
  Vector2 mouse;
  Vector2 mouseDelta;
  Vector2 wheel;
  std::vector<Touch> touches;
  // Set when a finger lands on an otherwise empty screen and cleared when that finger ends.
  // Fingers that remain do not take over the mouse.
  std::optional<int> fingerAsMouse;
  bool multiTouch = true;

  void ForgetLastFrame() {
    events.clear();
    keys.BeginFrame();
    buttons.BeginFrame();
    typed.clear();
    mouseDelta = wheel = {};
    // Ended touches stay in the list for the frame in which they ended, so that callers can see
    // that phase, and are dropped here.
    std::erase_if(touches, [](const Touch& touch) { return HasEnded(touch.phase); });
    for (Touch& touch : touches) {
      // A finger that sends nothing in the new frame is stationary; its events, applied
      // afterwards, overwrite this.
      touch.phase = TouchPhase::Stationary;
      touch.deltaPosition = {};
    }
  }

  void MoveMouse(Vector2 position) {
    // Adds up all the moves of a frame: from x 10 to 15 and then to 12 gives 5 - 3 = 2.
    mouseDelta += position - mouse;
    mouse = position;
  }

  // False for a finger that is ignored.
  bool ApplyTouch(const InputEvent& event) {
    const auto isDown = [](const Touch& touch) { return !HasEnded(touch.phase); };
    // A finger may lift and land again within a frame, so an ended touch with the same id can
    // still be listed and must not match.
    const auto touch =
        std::ranges::find_if(touches, [&](const Touch& t) { return t.fingerId == event.index && isDown(t); });
    if (event.phase == TouchPhase::Began) {
      const bool isFirst = std::ranges::none_of(touches, isDown);
      // Ignores a second Began of a finger that is already down, and a further finger while
      // multi-touch is off.
      if (touch != touches.end() || (!isFirst && !multiTouch)) return false;
      touches.push_back({event.index, event.position, {}, TouchPhase::Began});
      if (isFirst) fingerAsMouse = event.index;
    } else {
      // Later events of an ignored finger end here, as it was never listed.
      if (touch == touches.end()) return false;
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
      // Began is kept for the whole frame even if the finger also moves, so that callers do not
      // miss it. An end does replace it: a finger that lands and lifts within one frame shows only
      // the end.
      if (touch->phase != TouchPhase::Began || HasEnded(event.phase)) touch->phase = event.phase;
    }
    if (fingerAsMouse == event.index) {
      MoveMouse(event.position);
      buttons.Set(0, !HasEnded(event.phase));
      if (HasEnded(event.phase)) fingerAsMouse.reset();
    }
    return true;
  }

  void Apply(InputEvent event) {
    using enum InputEvent::Kind;
    switch (event.kind) {
      case MouseMove:
        MoveMouse(event.position);
        break;
      case MouseDown:
      case MouseUp:
        // Button events carry their own position, so the press lands in the right place without a
        // MouseMove before it.
        MoveMouse(event.position);
        buttons.Set(event.index, event.kind == MouseDown);
        break;
      case Wheel:
        wheel += event.position;
        break;
      case Touch:
        // Returns instead of breaking, so that an ignored finger does not appear in `events`
        // either.
        if (!ApplyTouch(event)) return;
        break;
      case KeyDown:
      case KeyUp:
        keys.Set(event.key, event.kind == KeyDown);
        break;
      case Text:
        typed += event.text;
        break;
    }
    events.push_back(std::move(event));
  }
};

InputState state;

float KeyAxis(KeyCode negative, KeyCode otherNegative, KeyCode positive, KeyCode otherPositive) {
  const bool less = Input::GetKey(negative) || Input::GetKey(otherNegative);
  const bool more = Input::GetKey(positive) || Input::GetKey(otherPositive);
  // Opposite keys cancel out: LeftArrow and D together give 1 - 1 = 0.
  return static_cast<float>(more - less);
}

}  // namespace

bool Input::GetKey(KeyCode key) { return state.keys[key].held; }
bool Input::GetKeyDown(KeyCode key) { return state.keys[key].wentDown; }
bool Input::GetKeyUp(KeyCode key) { return state.keys[key].wentUp; }
const std::string& Input::inputString() { return state.typed; }

bool Input::GetMouseButton(int button) { return state.buttons[button].held; }
bool Input::GetMouseButtonDown(int button) { return state.buttons[button].wentDown; }
bool Input::GetMouseButtonUp(int button) { return state.buttons[button].wentUp; }
Vector3 Input::mousePosition() { return {state.mouse.x, state.mouse.y, 0}; }
Vector2 Input::mouseScrollDelta() { return state.wheel; }

float Input::GetAxis(std::string_view name) {
  using enum KeyCode;
  if (name == "Mouse ScrollWheel") return state.wheel.y * kAxisStep;
  if (name == "Mouse X") return state.mouseDelta.x * kAxisStep;
  if (name == "Mouse Y") return state.mouseDelta.y * kAxisStep;
  if (name == "Horizontal") return KeyAxis(LeftArrow, A, RightArrow, D);
  if (name == "Vertical") return KeyAxis(DownArrow, S, UpArrow, W);
  Fail("there is no input axis \"{}\"", name);
}

int Input::touchCount() { return static_cast<int>(state.touches.size()); }

// The index is a place in this frame's list and not a finger's id. It can change between frames as
// ended touches are removed.
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) Fail("there is no touch {} among {}", index, touchCount());
  return state.touches[index];
}

bool Input::multiTouchEnabled() { return state.multiTouch; }
// Checked only when a finger lands; fingers already down go on being tracked.
void Input::SetMultiTouchEnabled(bool enabled) { state.multiTouch = enabled; }

const std::vector<InputEvent>& Input::events() { return state.events; }

void Input::InjectMouseMove(Vector2 position) {
  state.injected.push_back({.kind = InputEvent::Kind::MouseMove, .position = position});
}

void Input::InjectMouseButton(int button, bool down, Vector2 position) {
  const auto kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
  state.injected.push_back({.kind = kind, .position = position, .index = button});
}

void Input::InjectWheel(Vector2 notches) {
  state.injected.push_back({.kind = InputEvent::Kind::Wheel, .position = notches});
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  if (fingerId < 0) Fail("a finger's id cannot be {}", fingerId);
  state.injected.push_back({.kind = InputEvent::Kind::Touch, .position = position, .index = fingerId, .phase = phase});
}

void Input::InjectKey(KeyCode key, bool down) {
  state.injected.push_back({.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, .key = key});
}

void Input::InjectText(std::string text) {
  state.injected.push_back({.kind = InputEvent::Kind::Text, .text = std::move(text)});
}

void Input::InjectClick(Vector2 position) {
  // Both events fall in the same frame, so down and up are both reported while GetMouseButton
  // stays false.
  InjectMouseButton(0, true, position);
  InjectMouseButton(0, false, position);
}

void Input::InjectKeyTap(KeyCode key) {
  InjectKey(key, true);
  InjectKey(key, false);
}

Event<>& Input::collecting() {
  // A local static is created at first use, so subscribers can register even during static
  // initialization.
  static Event<> event;
  return event;
}

void Input::BeginFrame() {
  // Devices must inject before the queue is taken, or their events would wait a frame.
  collecting()();
  // Must precede Apply, which sets the very flags and sums that this clears.
  state.ForgetLastFrame();
  // The queue is swapped for an empty one, so each event is applied once.
  for (InputEvent& event : std::exchange(state.injected, {})) state.Apply(std::move(event));
}

}  // namespace kelt
