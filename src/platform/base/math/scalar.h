#pragma once

namespace kelt {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

/// Unlike std::clamp, this accepts low > high.
template <class T>
constexpr T Clamp(T value, T low, T high) {
  return value < low ? low : (value > high ? high : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// For numbers, vectors and colours.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// `value` wrapped into [0, length].
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in degrees.
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);

/// These saturate, and give 0 for NaN. Halves round to the even neighbour.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
int TruncateToInt(float value);

}  // namespace kelt
