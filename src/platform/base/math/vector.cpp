#include "platform/base/math/vector.h"

#include <algorithm>
#include <cmath>

namespace kelt {
namespace {

template <class Vector>
Vector Normalized(Vector v) {
  constexpr float kShortest = 1e-5f;
  const float length = v.magnitude();
  return length > kShortest ? v / length : Vector{};
}

}  // namespace

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector2 Vector2::normalized() const { return Normalized(*this); }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector3 Vector3::normalized() const { return Normalized(*this); }

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (lengths < 1e-15f) return 0;
  return std::acos(Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

Vector3 Vector3::MoveTowards(Vector3 from, Vector3 to, float maxDistance) {
  const float distance = Distance(from, to);
  if (distance <= maxDistance || distance == 0) return to;
  return from + (to - from) * (maxDistance / distance);
}

}  // namespace kelt
