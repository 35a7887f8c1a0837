#pragma once

#include <vector>

namespace kelt {

struct CurveKey {
  float time = 0;
  float value = 0;
  /// Slopes in value per unit of time. An infinite one holds the value until the next key.
  float inTangent = 0;
  float outTangent = 0;

  bool operator==(const CurveKey&) const = default;
};

enum class CurveWrap { Clamp, Loop, PingPong };

/// A cubic curve through keys with tangents.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);

  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  /// In order of time.
  const std::vector<CurveKey>& keys() const { return keys_; }
  void SetKeys(std::vector<CurveKey> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  /// The new key's index, or -1 when there is one at that time already.
  int AddKey(CurveKey key);

  /// 0 without keys.
  float Evaluate(float time) const;

  CurveWrap preWrapMode = CurveWrap::Clamp;
  CurveWrap postWrapMode = CurveWrap::Clamp;

 private:
  float Wrapped(float time) const;

  std::vector<CurveKey> keys_;
};

}  // namespace kelt
