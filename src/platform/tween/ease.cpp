/*
 * Turns a share of time into an eased share of the way. Each curve family is stored once, in its
 * "in" form, and the "out" and "in-out" forms are computed by mirroring it. The position of a
 * value in the enum selects both family and form, so the table and the enum must keep the same
 * order.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/base/math/scalar.h"

namespace kelt {
namespace {

// Four parabolas of equal curvature, each lowest at `middle` with the value 1 - `depth`. They meet
// at 1: at t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75.
float BounceOut(float t) {
  constexpr float kPull = 7.5625f;
  constexpr float kSpan = 2.75f;
  const auto arc = [&](float middle, float depth) { return kPull * (t - middle) * (t - middle) + 1 - depth; };
  if (t < 1 / kSpan) return arc(0, 1);
  if (t < 2 / kSpan) return arc(1.5f / kSpan, 1 / 4.0f);
  if (t < 2.5f / kSpan) return arc(2.25f / kSpan, 1 / 16.0f);
  return arc(2.625f / kSpan, 1 / 64.0f);
}

// The "in" form of each family, in the order of the enum. The other two forms are its mirror images.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return 1 - BounceOut(1 - t); },
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // The ends are answered here because some curves miss them: the exponential one gives 2^-10 at
  // 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease < Ease::InSine || ease > Ease::InOutBounce) return t;

  // `OutCubic` is 9 and `InSine` 2, so the index is 7: family 2, form 1. At t = 0.5 that gives 1 -
  // 0.125 = 0.875.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = kFamilies[index / 3];
  switch (index % 3) {
    case 0:
      return in(t);
    case 1:
      return 1 - in(1 - t);
    default:
      return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace kelt
