#include "platform/gfx/post/effects/vignette.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void VignetteRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeVignette(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<Vignette>(types, fullName).Add<&Vignette::intensity>("intensity").Add<&Vignette::color>("color");
}

}  // namespace kelt
