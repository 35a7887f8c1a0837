#include "platform/gfx/post/effects/lens_distortion.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void LensDistortionRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeLensDistortion(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<LensDistortion>(types, fullName).Add<&LensDistortion::intensity>("intensity");
}

}  // namespace kelt
