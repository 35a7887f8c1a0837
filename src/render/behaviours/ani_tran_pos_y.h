#pragma once

#include "platform/world/component.h"

namespace kelt {

/// Bobs its object up and down about the height at which it starts, beginning in a random direction.
class AniTranPosY final : public Component {
 public:
  /// How far it goes each way. Up to `randValue` is added at the start.
  float distance = 0.5f;
  float randValue = 0.1f;
  /// Units per second.
  float freq = 1;
  /// Templates carry these; they have no effect.
  float rotationSpeedX = 0, rotationSpeedY = 0, rotationSpeedZ = 0;

 private:
  void Start() override;
  void Update() override;

  /// The upper and the lower end.
  float zuiDaPosY = 0;
  float zuiXiaoPosY = 0;
  /// It has been up, and is on its way down.
  bool IsUp = false;
};

}  // namespace kelt
