#include "ui/ui_types.h"

namespace kelt {

void DescribeSceneRoot(reflect::Registry& types);
void DescribeSoundManager(reflect::Registry& types);
void DescribeUIUtil(reflect::Registry& types);

void DescribeUi(reflect::Registry& types) {
  DescribeSceneRoot(types);
  DescribeSoundManager(types);
  DescribeUIUtil(types);
}

}  // namespace kelt
