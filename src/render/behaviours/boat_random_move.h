#pragma once

#include "platform/world/component.h"

namespace kelt {

/// Rocks a floating prop, in unscaled time.
class BoatRandomMove final : public Component {
 public:
  /// Radians per second.
  float waveSpeed = 1;
  /// How far it goes along y, about z in degrees, and along x and z.
  float moveDis = 0.1f;
  float moveAngle = 3;
  float moveDisX = 0;
  float moveDisZ = 0;
  /// When above 0, the wave starts afresh once it has taken the prop this far along x.
  float moveLoopDisX = 0;

 private:
  void Start() override;
  void Update() override;

  /// The local angle about z and the local position at the start.
  float orgA = 0;
  float orgX = 0, orgY = 0, orgZ = 0;
  float passedTime = 0;
};

}  // namespace kelt
