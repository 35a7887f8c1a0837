#include "platform/gfx/post/effects/ambient_occlusion.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void AmbientOcclusionRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeAmbientOcclusion(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<AmbientOcclusion>(types, fullName)
      .Add<&AmbientOcclusion::intensity>("intensity")
      .Add<&AmbientOcclusion::color>("color");
}

}  // namespace kelt
