/*
 * Builds the circle's outline on the first call and returns the same vector from then on.
 */
#include "ui/controls/clip_config.h"

#include <cmath>

namespace kelt {

const std::vector<Vector2>& ClipConfig::CIRCLE_CLIP_NODES() {
  static const std::vector<Vector2> nodes = [] {
    std::vector<Vector2> circle;
    for (int i = 0; i < CIRCLE_ACCURACY; ++i) {
      const float angle = 2 * kPi * static_cast<float>(i) / CIRCLE_ACCURACY;
      // Sine goes to x, so `i` = 0 gives the top (0.5, 1) and 16 gives (1, 0.5).
      circle.push_back({0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)});
    }
    return circle;
  }();
  return nodes;
}

}  // namespace kelt
