/*
 * Describes the layout components and their enums to the reflection registry, with the enums ahead
 * of the classes whose fields use them.
 */
#include "platform/gui/gui_types.h"
#include "platform/gui/layouts/grid_layout.h"
#include "platform/gui/layouts/table_layout.h"
#include "platform/reflect/registry.h"

namespace kelt {

void DescribeLayouts(reflect::Registry& types) {
  // The registered name differs from the C++ one, so a lookup by name has to use "LayoutSorting";
  // the same goes for "GridArrangement" below.
  types.Enum<ChildLayout::Sorting>("LayoutSorting",
                                   {{"None", ChildLayout::Sorting::None}, {"ByName", ChildLayout::Sorting::ByName}});
  types.Enum<GridLayout::Arrangement>("GridArrangement", {{"Horizontal", GridLayout::Arrangement::Horizontal},
                                                          {"Vertical", GridLayout::Arrangement::Vertical}});
  // Registered ahead of GridLayout and TableLayout, which name it as their base and list only the
  // fields they add. A new setting shared by all layouts belongs here.
  types.Class<ChildLayout, Component>("ChildLayout")
      .Stored("sorting", &ChildLayout::sorting)
      .Stored("hideInactive", &ChildLayout::hideInactive)
      .Stored("pivot", &ChildLayout::pivot)
      .Method("Reposition", &ChildLayout::Reposition)
      .Method("MarkForReposition", &ChildLayout::MarkForReposition)
      .Method("GetChildList", &ChildLayout::GetChildList);
  types.Class<GridLayout, ChildLayout>("GridLayout")
      .Stored("arrangement", &GridLayout::arrangement)
      .Stored("maxPerLine", &GridLayout::maxPerLine)
      .Stored("cellWidth", &GridLayout::cellWidth)
      .Stored("cellHeight", &GridLayout::cellHeight);
  types.Class<TableLayout, ChildLayout>("TableLayout")
      .Stored("columns", &TableLayout::columns)
      .Stored("padding", &TableLayout::padding)
      .Stored("cellAlignment", &TableLayout::cellAlignment);
}

}  // namespace kelt
