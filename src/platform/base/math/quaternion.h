#pragma once

#include "platform/base/math/vector.h"

namespace kelt {

/// A rotation; by default, none. Angles are degrees.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {}; }
  /// Turns about z, then x, then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
  static Quaternion AngleAxis(float angle, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);
  /// Along the shorter arc. `t` is not clamped.
  static Quaternion Slerp(Quaternion from, Quaternion to, float t);

  /// Each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  /// `a * b` turns by b first.
  Quaternion operator*(Quaternion q) const;
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion&) const = default;
};

}  // namespace kelt
