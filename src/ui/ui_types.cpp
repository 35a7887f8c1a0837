#include "ui/ui_types.h"

namespace kelt {

void DescribeSceneRoot(reflect::Registry& types);
void DescribeSoundManager(reflect::Registry& types);
void DescribeUISelfComponent(reflect::Registry& types);
void DescribeUIUtil(reflect::Registry& types);

void DescribeUi(reflect::Registry& types) {
  DescribeSceneRoot(types);
  DescribeSoundManager(types);
  DescribeUISelfComponent(types);
  DescribeUIUtil(types);
}

}  // namespace kelt
