#pragma once

#include "platform/base/time.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// Turns its object about its own axes.
class EffectRotateSelf final : public Component {
 public:
  /// Degrees per second, read at the first frame.
  float rotationSpeedX = 90, rotationSpeedY = 0, rotationSpeedZ = 0;

 private:
  void Start() override { rotationVector = {rotationSpeedX, rotationSpeedY, rotationSpeedZ}; }
  void Update() override { transform().Rotate(rotationVector * Time::deltaTime()); }

  Vector3 rotationVector = {0, 90, 0};
};

}  // namespace kelt
