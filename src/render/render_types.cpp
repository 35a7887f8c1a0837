#include "render/render_types.h"

namespace kelt {

void DescribeCameraServices(reflect::Registry& types);
void DescribeEffectBehaviours(reflect::Registry& types);
void DescribeEffectDepth(reflect::Registry& types);

void DescribeRender(reflect::Registry& types) {
  DescribeCameraServices(types);
  DescribeEffectBehaviours(types);
  DescribeEffectDepth(types);
}

}  // namespace kelt
