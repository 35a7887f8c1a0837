#include "platform/gfx/post/effects/chromatic_aberration.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void ChromaticAberrationRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeChromaticAberration(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<ChromaticAberration>(types, fullName).Add<&ChromaticAberration::intensity>("intensity");
}

}  // namespace kelt
