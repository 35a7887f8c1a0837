#include "platform/gfx/post/effects/motion_blur.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void MotionBlurRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeMotionBlur(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<MotionBlur>(types, fullName).Add<&MotionBlur::shutterAngle>("shutterAngle");
}

}  // namespace kelt
