/*
 * Tints a widget to show whether its control is disabled, pressed or hovered. Events only change
 * flags, and `Show` works out the state and its tint from them.
 */
#include "platform/gui/controls/button_color.h"

#include "platform/gui/widgets/widget.h"

namespace kelt {

Ref<Widget> ButtonColor::shownWidget() const { return target ? target : GetComponent<Widget>(); }

Color ButtonColor::defaultColor() const {
  const Ref<Widget> widget = shownWidget();
  return widget ? widget->color() : Color::White();
}

void ButtonColor::SetDefaultColor(Color color) {
  if (const Ref<Widget> widget = shownWidget()) widget->SetColor(color);
}

void ButtonColor::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // While inactive, only the flag is kept.
  if (isActiveAndEnabled()) Show();
}

// Disabled hides pressed, and pressed hides hovered.
ButtonColor::State ButtonColor::state() const {
  if (!interactable_) return State::Disabled;
  return pressed_ ? State::Pressed : (hovered_ ? State::Hover : State::Normal);
}

void ButtonColor::OnHover(bool isOver) {
  hovered_ = isOver && enabled();
  Show();
}

void ButtonColor::OnPress(bool isPressed) {
  pressed_ = isPressed && enabled();
  Show();
}

void ButtonColor::OnDisable() {
  // Cleared so that the control does not come back still pressed.
  hovered_ = pressed_ = false;
  Show();
}

void ButtonColor::Show() {
  // In the order of `State`, whose value is the index.
  const Color tints[] = {Color::White(), hoverTint, pressedTint, disabledTint};
  if (const Ref<Widget> widget = shownWidget()) widget->SetTint(tints[static_cast<int>(state())]);
}

}  // namespace kelt
