#pragma once

#include "platform/base/math/color.h"
#include "platform/gui/controls/control.h"

namespace kelt {

class Widget;

/// Tints a widget while its object is hovered, pressed or disabled.
class ButtonColor : public Control {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  /// Without one, the widget of this object.
  Ref<Widget> target;
  /// These multiply the default colour.
  Color hoverTint = {0.92f, 0.92f, 0.92f};
  Color pressedTint = {0.72f, 0.72f, 0.72f};
  Color disabledTint = Color::Gray();

  /// The colour at rest, which is the widget's own.
  Color defaultColor() const;
  void SetDefaultColor(Color color);
  /// A button that is not interactable still blocks the pointer.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  State state() const;

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override;

 private:
  Ref<Widget> shownWidget() const;
  void Show();

  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace kelt
