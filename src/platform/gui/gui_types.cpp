/*
 * Describes the GUI's types to the reflection registry by calling each subfolder's own describing
 * function.
 */
#include "platform/gui/gui_types.h"

namespace kelt {

void DescribeGui(reflect::Registry& types) {
  DescribeInput(types);
  DescribeUiEvents(types);
  DescribeWidgets(types);
  DescribeControls(types);
  DescribeScrolling(types);
  DescribeLayouts(types);
  DescribeUiTweens(types);
}

}  // namespace kelt
