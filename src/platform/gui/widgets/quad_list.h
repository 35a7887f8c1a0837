#pragma once

#include <vector>

#include "platform/base/math/color.h"
#include "platform/base/math/geometry.h"

namespace kelt {

struct Quad {
  Rect area;
  Rect uv;
  Color color;
};

/// Clockwise, as fractions of a rectangle.
inline constexpr Vector2 kQuadCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

/// What a widget draws, back to front, in its own space.
using QuadList = std::vector<Quad>;

struct UiVertex {
  Vector3 position;
  Vector2 uv;
  Color32 color;
};

}  // namespace kelt
