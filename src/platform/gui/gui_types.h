/*
 * Declares the functions that describe the GUI's types to a reflection registry; DescribeGui calls
 * the other seven in the order in which they stand here.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeGui(reflect::Registry& types);

// Its parts, one for each subfolder.
void DescribeInput(reflect::Registry& types);
void DescribeUiEvents(reflect::Registry& types);
void DescribeWidgets(reflect::Registry& types);
void DescribeControls(reflect::Registry& types);
void DescribeScrolling(reflect::Registry& types);
void DescribeLayouts(reflect::Registry& types);
void DescribeUiTweens(reflect::Registry& types);

}  // namespace kelt
