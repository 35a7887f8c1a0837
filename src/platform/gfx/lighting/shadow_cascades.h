#pragma once

#include <array>

#include "platform/base/math/matrix.h"
#include "platform/gfx/lighting/quality_settings.h"

namespace kelt {

/// One shadow map's view: an orthographic eye that looks along the light at one slice of a camera's view.
struct ShadowCascade {
  /// Looks down -z, as a camera's does.
  Matrix4x4 worldToLight;
  Matrix4x4 projection;
  /// The camera's view depth at which the next cascade takes over.
  float farDepth = 0;
  /// The world size of one texel of the map.
  float texelSize = 0;
};

/// What the fitting needs to know of the camera.
struct CascadeView {
  Matrix4x4 cameraToWorld;
  /// The camera's own projection, perspective or orthographic.
  Matrix4x4 projection;
  float nearClip = 0.3f;
  /// Where shadows end: the nearer of the camera's far plane and the shadow distance.
  float shadowFar = 40;
};

/// Splits a camera's view into slices by depth, and fits an orthographic view from the light to each.
class ShadowCascades {
 public:
  static constexpr int kMax = 4;

  /// The number of maps for `QualitySettings::shadowCascades`.
  static int CountFor(int setting);
  /// The far depth of each slice: between even and logarithmic steps, so that near slices are short and sharp.
  static std::array<float, kMax> SplitDepths(float nearClip, float farClip, int count);
  /// `texels` is the map's width, and `casterReach` how much farther toward the light than the slice casters are
  /// looked for. False when the camera's projection cannot be inverted.
  static bool Fit(const CascadeView& view, const Quaternion& lightRotation, ShadowProjection fitting, int count,
                  int texels, float casterReach, std::array<ShadowCascade, kMax>& cascades);
};

}  // namespace kelt
