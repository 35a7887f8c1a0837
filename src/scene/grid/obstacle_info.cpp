/*
 * Switches a group's flag and its nodes together; the nodes are shared with the grid, so its walk
 * tests follow at once.
 */
#include "scene/grid/obstacle_info.h"

#include <fmt/core.h>

#include "platform/base/text.h"

namespace kelt {

void ObstacleInfo::SetOpen(bool open) {
  isOpen = open;
  for (const std::shared_ptr<GridNode>& node : obstacles) node->SetWalkable(open);
}

std::string ObstacleInfo::ToString() const {
  return fmt::format("[ObstacleInfo:id={},num={},isOpen={}]", id, num, text::FromBool(isOpen));
}

}  // namespace kelt
