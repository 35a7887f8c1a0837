#pragma once

#include <string_view>

#include "platform/base/math/vector.h"
#include "platform/gui/input/key_code.h"
#include "platform/reflect/ref.h"

namespace kelt {

class SceneObject;

/// A component that also derives from this gets the input events of its active object, even while it is disabled.
/// Pointer events need a collider on the object; keys and text go to the selected object.
class UiEventHandler {
 public:
  virtual void OnClick() {}
  /// Follows the second `OnClick`.
  virtual void OnDoubleClick() {}
  /// A text input was confirmed.
  virtual void OnSubmit() {}
  virtual void OnHover(bool /*isOver*/) {}
  virtual void OnPress(bool /*isPressed*/) {}
  /// A press selects its object.
  virtual void OnSelect(bool /*selected*/) {}
  /// A tenth for each notch of the wheel.
  virtual void OnScroll(float /*delta*/) {}
  virtual void OnDragStart() {}
  /// In screen pixels.
  virtual void OnDrag(Vector2 /*delta*/) {}
  virtual void OnDragEnd() {}
  /// These three go to the object under the pointer.
  virtual void OnDragOver(const Ref<SceneObject>& /*dragged*/) {}
  virtual void OnDragOut(const Ref<SceneObject>& /*dragged*/) {}
  virtual void OnDrop(const Ref<SceneObject>& /*dropped*/) {}
  virtual void OnKey(KeyCode /*key*/) {}
  virtual void OnText(std::string_view /*typed*/) {}
  /// The mouse has rested on the object, or a finger was held on it.
  virtual void OnTooltip(bool /*show*/) {}

 protected:
  ~UiEventHandler() = default;
};

}  // namespace kelt
