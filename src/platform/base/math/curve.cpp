/*
 * Evaluates a piecewise cubic: the time is wrapped into the span of the keys, a binary search
 * finds the two keys around it, and a Hermite polynomial joins them. This relies on keys_ being
 * sorted with finite times, which SetKeys and AddKey ensure.
 */
#include "platform/base/math/curve.h"

#include <algorithm>
#include <cmath>

#include "platform/base/math/scalar.h"

namespace kelt {
namespace {

float Hermite(const CurveKey& from, const CurveKey& to, float time) {
  // Must come first: at t = 0 an infinite slope would be multiplied by 0 and give NaN.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Slopes are per unit of time, so span scales them to t. With flat tangents and values 0 and 1,
  // t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
  return (2 * t3 - 3 * t2 + 1) * from.value + (t3 - 2 * t2 + t) * span * from.outTangent +
         (3 * t2 - 2 * t3) * to.value + (t3 - t2) * span * to.inTangent;
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = endTime == startTime ? 0 : (endValue - startValue) / (endTime - startTime);
  return Curve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  return Curve({{startTime, startValue}, {endTime, endValue}});
}

void Curve::SetKeys(std::vector<CurveKey> keys) {
  std::erase_if(keys, [](const CurveKey& key) { return !std::isfinite(key.time); });
  // Stable, so of several keys at one time the last given sets the value from there on.
  std::ranges::stable_sort(keys, {}, &CurveKey::time);
  keys_ = std::move(keys);
}

int Curve::AddKey(CurveKey key) {
  const auto place = std::ranges::lower_bound(keys_, key.time, {}, &CurveKey::time);
  if (!std::isfinite(key.time) || (place != keys_.end() && place->time == key.time)) return -1;
  const int index = static_cast<int>(place - keys_.begin());
  keys_.insert(place, key);
  return index;
}

float Curve::Wrapped(float time) const {
  const float start = keys_.front().time;
  const float span = keys_.back().time - start;
  // Needs at least one key. A zero span would make Repeat divide by zero.
  if (span <= 0 || (time >= start && time <= start + span)) return time;
  switch (time < start ? preWrapMode : postWrapMode) {
    case CurveWrap::Loop:
      return start + Repeat(time - start, span);
    case CurveWrap::PingPong:
      // With keys from 0 to 2, time 2.5 gives 2 - |2.5 - 2| = 1.5, on the way back.
      return start + span - std::abs(Repeat(time - start, 2 * span) - span);
    default:
      // Clamping is left to Evaluate, which returns the end values outside the keys.
      return time;
  }
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  time = Wrapped(time);
  const auto next = std::ranges::upper_bound(keys_, time, {}, &CurveKey::time);
  if (next == keys_.begin()) return next->value;
  if (next == keys_.end()) return keys_.back().value;
  return Hermite(next[-1], *next, time);
}

}  // namespace kelt
