#include "platform/gfx/post/effects/auto_exposure.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void AutoExposureRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeAutoExposure(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<AutoExposure>(types, fullName)
      .Add<&AutoExposure::minLuminance>("minLuminance")
      .Add<&AutoExposure::maxLuminance>("maxLuminance");
}

}  // namespace kelt
