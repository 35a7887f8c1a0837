/*
 * Stores a toggle's value, shows it on the checkmark and, when it turns on, switches off the
 * active toggles of its group.
 */
#include "platform/gui/controls/toggle.h"

#include <utility>

namespace kelt {

void Toggle::SetValue(bool value) {
  if (std::exchange(value_, value) == value) return;
  // While the toggle is inactive only the value changes; OnEnable brings the checkmark and the
  // group into line later.
  if (isActiveAndEnabled()) Apply();
  onChange(value);
}

void Toggle::OnClick() {
  if (enabled() && (!value_ || group == 0 || allowNone)) SetValue(!value_);
}

void Toggle::OnEnable() { Apply(); }

void Toggle::Apply() {
  if (checkmark) checkmark->SetActive(value_);
  if (!value_ || group == 0) return;
  for (const Ref<Toggle>& other : FindObjectsOfType<Toggle>()) {
    if (other && other != this && other->group == group && other->isActiveAndEnabled()) other->SetValue(false);
  }
}

}  // namespace kelt
