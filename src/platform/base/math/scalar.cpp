/*
 * Wraps, compares and rounds floats, handling negative, NaN and oversized values.
 */
#include "platform/base/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelt {

// Floor makes negatives wrap upwards: -90 in 360 gives 270. Clamp catches rounding errors.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0.0f, length); }

float DeltaAngle(float from, float to) {
  // From 350 to 10, -340 wraps to 20.
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

bool Approximately(float a, float b) {
  return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
}

int TruncateToInt(float value) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(value)) return 0;
  // Clamped as double, because float cannot hold the largest int exactly.
  return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int RoundToInt(float value) { return TruncateToInt(std::nearbyint(value)); }
int FloorToInt(float value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(float value) { return TruncateToInt(std::ceil(value)); }

}  // namespace kelt
