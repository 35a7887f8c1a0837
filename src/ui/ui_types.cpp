/*
 * Registers the UI's types by passing one registry through a fixed series of Describe functions,
 * each defined elsewhere.
 */
#include "ui/ui_types.h"

namespace kelt {

// A declaration here that no longer matches its definition fails only at link time. A new function
// needs both a declaration and a call in DescribeUi.
void DescribeEffectWidgets(reflect::Registry& types);
void DescribeOwnControls(reflect::Registry& types);
void DescribeOwnWidgets(reflect::Registry& types);
void DescribeSceneRoot(reflect::Registry& types);
void DescribeSoundManager(reflect::Registry& types);
void DescribeUiMedia(reflect::Registry& types);
void DescribeUISelfComponent(reflect::Registry& types);
void DescribeUIUtil(reflect::Registry& types);
void DescribeWebInput(reflect::Registry& types);

void DescribeUi(reflect::Registry& types) {
  DescribeSceneRoot(types);
  DescribeSoundManager(types);
  DescribeUISelfComponent(types);
  DescribeOwnWidgets(types);
  DescribeEffectWidgets(types);
  DescribeOwnControls(types);
  DescribeUiMedia(types);
  DescribeWebInput(types);
  DescribeUIUtil(types);
}

}  // namespace kelt
