#pragma once

#include <vector>

#include "platform/base/math/vector.h"

namespace kelt {

/// Outlines for cutting pictures, in texture coordinates.
class ClipConfig {
 public:
  static constexpr int CIRCLE_ACCURACY = 64;
  /// The largest circle, clockwise from its top.
  static const std::vector<Vector2>& CIRCLE_CLIP_NODES();
};

}  // namespace kelt
