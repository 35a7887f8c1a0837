/*
 * Arranges children in two passes: the first measures each one and finds the column widths and row
 * heights, the second moves each into its cell.
 */
#include "platform/gui/layouts/table_layout.h"

#include <algorithm>
#include <numeric>

#include "platform/gui/widgets/ui_space.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {

void TableLayout::Arrange(const std::vector<Ref<Transform>>& children) {
  const size_t perRow = columns > 0 ? std::min<size_t>(columns, children.size()) : children.size();
  std::vector<Rect> boxes;
  std::vector<float> widths(perRow);
  // Rounds up: 7 children at 3 per row need (7 - 1) / 3 + 1 = 3 rows.
  std::vector<float> heights((children.size() - 1) / perRow + 1);
  for (size_t i = 0; i < children.size(); ++i) {
    const Vector3 position = children[i]->localPosition();
    // A child without bounds counts as an empty box at its own position.
    const Rect box = Widget::BoundsOf(*children[i], transform()).value_or(Rect{position.x, position.y, 0, 0});
    boxes.push_back({box.x - padding.x, box.y - padding.y, box.width + 2 * padding.x, box.height + 2 * padding.y});
    widths[i % perRow] = std::max(widths[i % perRow], boxes[i].width);
    heights[i / perRow] = std::max(heights[i / perRow], boxes[i].height);
  }

  const float left = -std::reduce(widths.begin(), widths.end()) * PivotOffset(pivot).x;
  // Starts as an empty cell at the table's top edge; each new row then steps down by its height.
  Rect cell = {left, std::reduce(heights.begin(), heights.end()) * (1 - PivotOffset(pivot).y), 0, 0};
  const Vector2 alignment = PivotOffset(cellAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    const float height = heights[i / perRow];
    const bool startsRow = i % perRow == 0;
    cell = {startsRow ? left : cell.xMax(), startsRow ? cell.y - height : cell.y, widths[i % perRow], height};
    // Both boxes include the padding, so aligning them keeps it around the child.
    const Vector2 move = PointIn(cell, alignment) - PointIn(boxes[i], alignment);
    MoveInPlane(*children[i], children[i]->localPosition().xy() + move);
  }
}

}  // namespace kelt
