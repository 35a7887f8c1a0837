#pragma once

#include "platform/base/event.h"
#include "platform/gui/controls/control.h"

namespace kelt {

/// A check box or, within a group, a radio button.
class Toggle : public Control {
 public:
  /// Of the enabled toggles that share a group other than 0, at most one is on.
  int group = 0;
  /// Whether a click may switch off the one of its group that is on.
  bool allowNone = false;
  /// Active while the toggle is on.
  Ref<SceneObject> checkmark;
  Event<bool> onChange;

  bool value() const { return value_; }
  void SetValue(bool value);

  void OnClick() override;

 protected:
  void OnEnable() override;

 private:
  void Apply();

  bool value_ = false;
};

}  // namespace kelt
