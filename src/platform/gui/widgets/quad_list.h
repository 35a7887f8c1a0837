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

/// What a widget draws, back to front, in its own space.
using QuadList = std::vector<Quad>;

struct UiVertex {
  Vector3 position;
  Vector2 uv;
  Color32 color;
};

}  // namespace kelt
