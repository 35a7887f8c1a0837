/*
 * Registers the reflected types of the rendering code by passing one registry through a function
 * for each area. The functions run one after another, and the order of the first two matters.
 */
#include "render/render_types.h"

#include "render/image_effects/image_effect_types.h"
#include "render/post_process/post_process_types.h"

namespace kelt {

// These are declared here and not in headers. A new area needs both a declaration here and a call
// in `DescribeRender`.
void DescribeAvtar(reflect::Registry& types);
void DescribeFlatMirror(reflect::Registry& types);
void DescribeGPUAnimator(reflect::Registry& types);
void DescribeModelCameras(reflect::Registry& types);
void DescribeRoleUtil(reflect::Registry& types);
void DescribeShadows(reflect::Registry& types);
void DescribeCameraServices(reflect::Registry& types);
void DescribeEffectBehaviours(reflect::Registry& types);
void DescribeEffectDepth(reflect::Registry& types);
void DescribeMasks(reflect::Registry& types);

void DescribeRender(reflect::Registry& types) {
  // In this order, so that the short name CustomBloom is the component's.
  DescribeImageEffects(types);
  DescribePostProcessing(types);
  DescribeAvtar(types);
  DescribeFlatMirror(types);
  DescribeGPUAnimator(types);
  DescribeModelCameras(types);
  DescribeRoleUtil(types);
  DescribeShadows(types);
  DescribeCameraServices(types);
  DescribeEffectBehaviours(types);
  DescribeEffectDepth(types);
  DescribeMasks(types);
}

}  // namespace kelt
