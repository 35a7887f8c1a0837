#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/gui/controls/button_color.h"
#include "platform/gui/events/ui_action.h"

namespace kelt {

/// Reports the clicks on its object while it is enabled and interactable.
class Button : public ButtonColor {
 public:
  Event<> onClick;
  /// What the template has tied to the click.
  std::vector<UiAction> clickActions;

  void OnClick() override;
};

}  // namespace kelt
