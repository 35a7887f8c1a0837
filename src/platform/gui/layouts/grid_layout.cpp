/*
 * Places children on a grid of fixed cells, shifted so that the pivot falls on the object's
 * position.
 */
#include "platform/gui/layouts/grid_layout.h"

#include <algorithm>

#include "platform/gui/widgets/ui_space.h"

namespace kelt {

void GridLayout::Arrange(const std::vector<Ref<Transform>>& children) {
  const int count = static_cast<int>(children.size());
  const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
  const auto place = [&](int inLine, int line) {
    const bool rowsFirst = arrangement == Arrangement::Horizontal;
    return Vector2{cellWidth * static_cast<float>(rowsFirst ? inLine : line),
                   -cellHeight * static_cast<float>(rowsFirst ? line : inLine)};
  };
  const Vector2 farCorner = place(perLine - 1, (count - 1) / perLine);
  // Spans positions, not cell edges: three columns 200 wide reach 400, so a centred pivot puts
  // them at -200, 0 and 200.
  const Vector2 origin = Vector2::Scale(farCorner, {PivotOffset(pivot).x, 1 - PivotOffset(pivot).y});
  for (int i = 0; i < count; ++i) MoveInPlane(*children[i], place(i % perLine, i / perLine) - origin);
}

}  // namespace kelt
