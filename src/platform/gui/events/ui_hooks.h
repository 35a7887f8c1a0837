#pragma once

#include "platform/base/event.h"
#include "platform/base/math/vector.h"
#include "platform/gui/input/key_code.h"
#include "platform/reflect/ref.h"

namespace kelt {

class SceneObject;

/// An event whose first argument is the object that it happened to.
template <class... Args>
using UiEvent = Event<Ref<SceneObject>, Args...>;

/// The global input hooks. Each hears its event for every object, before the object does. Presses, clicks, drags,
/// scrolling and keys are also reported when they reach no object.
class UiHooks {
 public:
  static inline UiEvent<> onClick;
  static inline UiEvent<> onDoubleClick;
  static inline UiEvent<bool> onHover;
  static inline UiEvent<bool> onPress;
  static inline UiEvent<bool> onSelect;
  static inline UiEvent<float> onScroll;
  static inline UiEvent<Vector2> onDrag;
  static inline UiEvent<> onDragStart;
  static inline UiEvent<Ref<SceneObject>> onDragOver;
  static inline UiEvent<Ref<SceneObject>> onDragOut;
  static inline UiEvent<> onDragEnd;
  static inline UiEvent<Ref<SceneObject>> onDrop;
  static inline UiEvent<KeyCode> onKey;
  /// The arrows and the tab key, with the selected object.
  static inline UiEvent<KeyCode> onNavigate;
  /// The notches of a wheel or touch pad that scrolls sideways.
  static inline UiEvent<Vector2> onPan;
  static inline UiEvent<bool> onTooltip;
  /// The pixels moved.
  static inline Event<Vector2> onMouseMove;

  /// Drops the listeners of all seventeen.
  static void Clear();
};

}  // namespace kelt
