#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math/vector.h"
#include "platform/gui/input/key_code.h"

namespace kelt {

template <class... Args>
class Event;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen, in this frame.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// One thing that the player did.
struct InputEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, Touch, KeyDown, KeyUp, Text };

  Kind kind = Kind::MouseMove;
  /// Of the mouse or the finger; for the wheel, the notches turned.
  Vector2 position = {};
  /// The mouse button or the finger.
  int index = 0;
  TouchPhase phase = TouchPhase::Began;
  KeyCode key = KeyCode::None;
  std::string text = {};
};

/// The mouse, the touch screen and the keyboard. Positions are screen pixels from the lower left corner; mouse buttons
/// are 0 (left), 1 (right) and 2 (middle). The first finger also counts as the mouse's left button.
///
/// The window, a test and a script all feed it through the `Inject` calls, which take effect with the next frame.
class Input {
 public:
  static bool GetKey(KeyCode key);
  /// These two hold for one frame; both, for a key that was tapped within it.
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// What was typed in this frame.
  static const std::string& inputString();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  /// "Mouse ScrollWheel" gives a tenth for each notch, "Mouse X" and "Mouse Y" a tenth for each pixel, and
  /// "Horizontal" and "Vertical" -1, 0 or 1 from the arrows and WASD. Throws for another name.
  static float GetAxis(std::string_view name);

  static int touchCount();
  /// Throws outside the range.
  static Touch GetTouch(int index);
  /// When off, a finger that comes down while another is on the screen is ignored.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  /// What happened since the last frame, in order. A held key repeats its `KeyDown`.
  static const std::vector<InputEvent>& events();

  static void InjectMouseMove(Vector2 position);
  static void InjectMouseButton(int button, bool down, Vector2 position);
  static void InjectWheel(Vector2 notches);
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void InjectKey(KeyCode key, bool down);
  static void InjectText(std::string text);
  /// A press and a release of the left button, and of a key.
  static void InjectClick(Vector2 position);
  static void InjectKeyTap(KeyCode key);

  /// Raised at the start of `BeginFrame`, for a device to inject what it has.
  static Event<>& collecting();
  /// Takes in what was injected. The frame loop calls this.
  static void BeginFrame();
};

}  // namespace kelt
