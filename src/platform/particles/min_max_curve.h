#pragma once

#include <string_view>

#include "platform/base/math/curve.h"

namespace kelt {

enum class CurveMode { Constant, Curve, TwoCurves, TwoConstants };

/// A number of a particle system: fixed, random within a range, or changing over the system's duration.
struct MinMaxCurve {
  CurveMode mode = CurveMode::Constant;
  /// The constant; the upper one of two; the factor on the curves.
  float multiplier = 0;
  /// The lower one of two constants.
  float constantMin = 0;
  /// The curve; the upper one of two.
  Curve curve;
  Curve curveMin;

  static MinMaxCurve Constant(float value) { return {.multiplier = value}; }
  static MinMaxCurve Between(float min, float max) { return {CurveMode::TwoConstants, max, min}; }
  /// "2" or "0.5..2". Throws for any other text.
  static MinMaxCurve Parse(std::string_view text);

  float constantMax() const { return multiplier; }
  /// Both arguments run from 0 to 1; `random` chooses between the lower and the upper value.
  float Evaluate(float time, float random) const;
};

}  // namespace kelt
