#include "ui/ui_types.h"

namespace kelt {

void DescribeEffectWidgets(reflect::Registry& types);
void DescribeSceneRoot(reflect::Registry& types);
void DescribeSoundManager(reflect::Registry& types);
void DescribeUISelfComponent(reflect::Registry& types);
void DescribeUIUtil(reflect::Registry& types);

void DescribeUi(reflect::Registry& types) {
  DescribeSceneRoot(types);
  DescribeSoundManager(types);
  DescribeUISelfComponent(types);
  DescribeEffectWidgets(types);
  DescribeUIUtil(types);
}

}  // namespace kelt
