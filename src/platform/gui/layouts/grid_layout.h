#pragma once

#include "platform/gui/layouts/child_layout.h"

namespace kelt {

/// Puts the children's positions on a grid of equal cells, to the right and downward.
class GridLayout : public ChildLayout {
 public:
  /// Whether rows or columns are filled first.
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  /// 0 puts all children in one line.
  int maxPerLine = 0;
  float cellWidth = 200;
  float cellHeight = 200;

 protected:
  void Arrange(const std::vector<Ref<Transform>>& children) override;
};

}  // namespace kelt
