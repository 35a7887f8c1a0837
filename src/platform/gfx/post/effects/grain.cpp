#include "platform/gfx/post/effects/grain.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void GrainRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeGrain(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<Grain>(types, fullName).Add<&Grain::intensity>("intensity");
}

}  // namespace kelt
