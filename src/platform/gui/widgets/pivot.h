#pragma once

#include "platform/base/math/vector.h"

namespace kelt {

/// The point of a rectangle that lies at its object's position.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// From (0, 0) at the lower left to (1, 1) at the upper right.
constexpr Vector2 PivotOffset(Pivot pivot) {
  const int index = static_cast<int>(pivot);
  return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

}  // namespace kelt
