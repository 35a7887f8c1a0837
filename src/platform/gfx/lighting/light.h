#pragma once

#include "platform/base/math/color.h"
#include "platform/world/component.h"

namespace kelt {

/// Soft shadows have edges blurred over a few texels of the shadow map; hard ones show its texels.
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// A directional light, shining along its object's forward axis. An object is lit by the most intense light whose mask
/// has its layer.
class Light final : public Component {
 public:
  /// Null when no enabled light reaches the layer.
  static const Light* StrongestFor(int layer);
  /// The most intense enabled light whose `shadows` are on; null when there is none.
  static const Light* StrongestCastingShadows();

  Color color = Color::White();
  float intensity = 1;
  int cullingMask = -1;

  LightShadows shadows = LightShadows::None;
  /// How much of the light a shadow takes away, from 0 to 1.
  float shadowStrength = 1;
  /// How far casters are moved away from the light when the shadow maps are drawn, in texels of the map: more keeps
  /// lit surfaces from shadowing themselves in stripes, and too much lifts shadows off their casters.
  float shadowBias = 0.05f;
  /// How much farther for each unit of the caster's slope to the light (the tangent of the angle between its normal and
  /// the light), in texels: surfaces that the light grazes move the most. Sides that face away from the light count a
  /// slope of 1 at most, so that a thin caster keeps its shadow.
  float shadowNormalBias = 0.4f;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kelt
