#include "render/render_types.h"

#include "render/post_process/post_process_types.h"

namespace kelt {

void DescribeAvtar(reflect::Registry& types);
void DescribeFlatMirror(reflect::Registry& types);
void DescribeGPUAnimator(reflect::Registry& types);
void DescribeModelCameras(reflect::Registry& types);
void DescribeRoleUtil(reflect::Registry& types);
void DescribeShadows(reflect::Registry& types);

void DescribeRender(reflect::Registry& types) {
  DescribePostProcessing(types);
  DescribeAvtar(types);
  DescribeFlatMirror(types);
  DescribeGPUAnimator(types);
  DescribeModelCameras(types);
  DescribeRoleUtil(types);
  DescribeShadows(types);
}

}  // namespace kelt
