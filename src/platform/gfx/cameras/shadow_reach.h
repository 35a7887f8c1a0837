#pragma once

#include <array>

#include "platform/gfx/cameras/frustum.h"

namespace kelt {

class Camera;

/// The part of the world in which a view shows shadows at full strength: its frustum, from its near plane to the depth
/// where its shadows begin to fade. It answers which views the shadow maps fitted to another one serve.
class ShadowReach {
 public:
  /// Holds nothing.
  ShadowReach() = default;
  ShadowReach(const Camera& camera, float depth);

  /// Whether every point of the box that `seen` holds, this holds too.
  bool Covers(const ShadowReach& seen, const Bounds& box) const;

 private:
  bool Contains(Vector3 point) const;

  FrustumPlanes planes_{};
  /// Near ones first.
  std::array<Vector3, 8> corners_{};
  /// How far outside its planes a point may lie and still count as inside, for rounding.
  float tolerance_ = 0;
  bool valid_ = false;
};

}  // namespace kelt
