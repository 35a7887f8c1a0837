#pragma once

#include "platform/world/component.h"

namespace kelt {

/// Holds a UI object in front of the UI camera's near plane, where only the tutorial mask's camera sees it.
class FocusUIObject final : public Component {
 public:
  static constexpr float kFocusZ = -11;

 private:
  void OnCreate() override { MoveTo(kFocusZ); }
  void Update() override { MoveTo(kFocusZ); }
  void OnDestroy() override;

  void MoveTo(float z);
};

}  // namespace kelt
