/*
 * Formats a node's column, row and walkability, leaving out its area and point.
 */
#include "scene/grid/grid_node.h"

#include <fmt/core.h>

#include "platform/base/text.h"

namespace kelt {

std::string GridNode::ToString() const {
  return fmt::format("GridNode[col={},row={},able={}]", _col, _row, text::FromBool(_walkable));
}

}  // namespace kelt
