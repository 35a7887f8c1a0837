#pragma once

// For this folder's .cpp files only.

#include <LinearMath/btVector3.h>

#include <cmath>

#include "platform/base/math/vector.h"

namespace kelt {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

/// Whether the search trees can do their arithmetic with a point: it is finite, and far from overflowing.
inline bool IsInRange(Vector3 v) {
  constexpr float kLimit = 1e12f;
  return std::abs(v.x) < kLimit && std::abs(v.y) < kLimit && std::abs(v.z) < kLimit;
}

}  // namespace kelt
