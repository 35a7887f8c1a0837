/*
 * Builds rotations from angles, axes and directions, then combines, blends and reads them back.
 * The products and Inverse rely on unit length and do not restore it, so rounding can build up
 * over long chains until normalized is called. A quaternion and its negative are the same turn,
 * which Angle and Slerp allow for.
 */
#include "platform/base/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace kelt {
namespace {

float ToPositiveDegrees(double radians) {
  const float degrees = static_cast<float>(radians * (180 / 3.14159265358979323846));
  // Rounding noise just below zero would otherwise read as 360.
  return degrees < -1e-4f ? degrees + 360 : std::max(0.0f, degrees);
}

// For a unit v. Changing the helper axis when v is close to vertical keeps the cross product well
// away from zero.
Vector3 AnyPerpendicular(Vector3 v) {
  return Vector3::Cross(std::abs(v.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), v).normalized();
}

// Divides by the largest of the four components, which keeps the result exact near half turns.
Quaternion FromAxes(Vector3 x, Vector3 y, Vector3 z) {
  const float trace = x.x + y.y + z.z;
  // Each branch yields the quaternion times four times its largest component, and normalising
  // removes that factor. A half turn about x has a trace of -1, which would make all four terms
  // here 0; the next branch gives (4, 0, 0, 0).
  if (trace > 0) return Quaternion{y.z - z.y, z.x - x.z, x.y - y.x, 1 + trace}.normalized();
  if (x.x >= y.y && x.x >= z.z) return Quaternion{1 + x.x - y.y - z.z, x.y + y.x, x.z + z.x, y.z - z.y}.normalized();
  if (y.y > z.z) return Quaternion{x.y + y.x, 1 + y.y - x.x - z.z, y.z + z.y, z.x - x.z}.normalized();
  return Quaternion{x.z + z.x, y.z + z.y, 1 + z.z - x.x - y.y, x.y - y.x}.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  if (axis.normalized() == Vector3::Zero()) return {};
  // A quaternion holds half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
  const float half = angle * kDegToRad / 2;
  const Vector3 v = axis.normalized() * std::sin(half);
  return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.normalized();
  if (z == Vector3::Zero()) return {};
  const Vector3 x = Vector3::Cross(up, z).normalized();
  // When up is parallel to forward it cannot fix the roll, so the shortest turn is taken.
  if (x == Vector3::Zero()) return FromToRotation(Vector3::Forward(), z);
  // The second axis is computed anew, so up need not be perpendicular to forward.
  return FromAxes(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  from = from.normalized();
  to = to.normalized();
  const float cosine = Vector3::Dot(from, to);
  // For opposite directions the cross product and 1 + cosine both vanish, and any perpendicular
  // axis serves for the half turn.
  if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(from));
  const Vector3 axis = Vector3::Cross(from, to);
  // Normalising the sine part together with 1 + cosine halves the angle without trigonometry.
  return Quaternion{axis.x, axis.y, axis.z, 1 + cosine}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const Quaternion turn = Inverse(a) * b;
  // atan2 stays accurate for small angles, where acos would not. The absolute w picks the shorter
  // turn, so the result is from 0 to 180.
  return 2 * std::atan2(Vector3{turn.x, turn.y, turn.z}.magnitude(), std::abs(turn.w)) * kRadToDeg;
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
  const float cosine = Dot(from, to);
  float a = 1 - t;
  float b = t;
  // Nearly equal rotations keep the linear weights, as the sines would approach 0. The usual
  // division by sin(angle) is left to the final normalising.
  if (std::abs(cosine) < 0.9995f) {
    const float angle = std::acos(std::abs(cosine));
    a = std::sin(a * angle);
    b = std::sin(b * angle);
  }
  // Negating one side takes the shorter arc.
  if (cosine < 0) b = -b;
  return Quaternion{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w}
      .normalized();
}

Vector3 Quaternion::eulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  // Scaling by the squared length instead of 1 lets atan2 cancel it, so the quaternion need not be
  // normalised.
  const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
  const double sinPitch = 2 * (qw * qx - qy * qz);
  const double sinYaw = 2 * (qx * qz + qw * qy);
  const double cosYaw = norm - 2 * (qx * qx + qy * qy);
  const double cosPitch = std::hypot(sinYaw, cosYaw);
  const float pitch = ToPositiveDegrees(std::atan2(sinPitch, cosPitch));
  // Looking straight up or down, yaw and roll are one and the same turn: call it yaw.
  if (cosPitch <= 1e-5 * norm) {
    return {pitch, ToPositiveDegrees(std::atan2(2 * (qw * qy - qx * qz), norm - 2 * (qy * qy + qz * qz))), 0};
  }
  return {pitch, ToPositiveDegrees(std::atan2(sinYaw, cosYaw)),
          ToPositiveDegrees(std::atan2(2 * (qx * qy + qw * qz), norm - 2 * (qx * qx + qz * qz)))};
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  // Written as a negation so that a NaN length gives the identity too.
  if (!(length > 1e-12f)) return {};
  return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::operator*(Quaternion q) const {
  return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
          w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

// Equals q * v * Inverse(q) for a unit quaternion, with two cross products.
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 axis{x, y, z};
  const Vector3 t = Vector3::Cross(axis, v) * 2;
  return v + t * w + Vector3::Cross(axis, t);
}

}  // namespace kelt
