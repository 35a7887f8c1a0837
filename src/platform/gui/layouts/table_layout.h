#pragma once

#include "platform/gui/layouts/child_layout.h"

namespace kelt {

/// Arranges the children in rows and columns that are as large as the widgets in them.
class TableLayout : public ChildLayout {
 public:
  /// 0 puts all children in one row.
  int columns = 0;
  /// On each side of a cell.
  Vector2 padding;
  /// Where a child lies in a cell that is larger than it.
  Pivot cellAlignment = Pivot::TopLeft;

 protected:
  void Arrange(const std::vector<Ref<Transform>>& children) override;
};

}  // namespace kelt
