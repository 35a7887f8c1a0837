/*
 * Reads a constant or a range from text, and evaluates a value by its mode; curves never come from
 * `Parse`.
 */
#include "platform/particles/min_max_curve.h"

#include "platform/base/error.h"
#include "platform/base/math/scalar.h"
#include "platform/base/text.h"

namespace kelt {

MinMaxCurve MinMaxCurve::Parse(std::string_view text) {
  // "2" gives one piece, which is both front and back; "1..2..3" gives three and fails below.
  const std::vector<std::string> ends = text::Split(text, "..");
  const std::optional<float> min = text::ParseFloat(ends.front()), max = text::ParseFloat(ends.back());
  if (!min || !max || ends.size() > 2) Fail("\"{}\" is neither a number nor a range such as \"0.5..2\"", text);
  return ends.size() == 1 ? Constant(*max) : Between(*min, *max);
}

float MinMaxCurve::Evaluate(float time, float random) const {
  switch (mode) {
    case CurveMode::Curve:
      return multiplier * curve.Evaluate(time);
    case CurveMode::TwoCurves:
      return multiplier * Lerp(curveMin.Evaluate(time), curve.Evaluate(time), random);
    case CurveMode::TwoConstants:
      // Between 0.5 and 2, a `random` of 0.5 gives 1.25.
      return Lerp(constantMin, multiplier, random);
    default:
      return multiplier;
  }
}

}  // namespace kelt
