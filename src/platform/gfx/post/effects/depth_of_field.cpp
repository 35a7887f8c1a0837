#include "platform/gfx/post/effects/depth_of_field.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void DepthOfFieldRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeDepthOfField(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<DepthOfField>(types, fullName)
      .Add<&DepthOfField::focusDistance>("focusDistance")
      .Add<&DepthOfField::aperture>("aperture");
}

}  // namespace kelt
