#pragma once

#include "platform/base/math/color.h"
#include "platform/world/component.h"

namespace kelt {

/// A directional light, shining along its object's forward axis. An object is lit by the most intense light whose mask
/// has its layer.
class Light final : public Component {
 public:
  /// Null when no enabled light reaches the layer.
  static const Light* StrongestFor(int layer);

  Color color = Color::White();
  float intensity = 1;
  int cullingMask = -1;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kelt
