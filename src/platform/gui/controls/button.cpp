/*
 * Answers a click by running the template's actions and then raising `onClick`; a click without a
 * current touch counts too.
 */
#include "platform/gui/controls/button.h"

#include "platform/gui/events/event_camera.h"

namespace kelt {

void Button::OnClick() {
  const std::shared_ptr<UiTouch>& touch = EventCamera::currentTouch();
  if (!enabled() || !interactable() || (touch && !touch->isPrimary())) return;
  RunActions(clickActions, &owner());
  onClick();
}

}  // namespace kelt
