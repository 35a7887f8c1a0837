#pragma once

#include "platform/world/component.h"

namespace kelt {

/// An authoring aid: delays and scales all particle systems of an effect by as much as its two values are changed.
class Jarn_changeStartTime final : public Component {
 public:
  float changeTime = 0;
  /// Given to the systems' renderers with each change. It starts off.
  bool shadow_On_Off = false;
  /// 0 is ignored, since no later change could undo it.
  float sizeRate = 1;

  void changeStartDelay(float add, float ratio);

 private:
  void Start() override;
  void Update() override;

  float prevTime = 0;
  float preSize = 1;
};

}  // namespace kelt
