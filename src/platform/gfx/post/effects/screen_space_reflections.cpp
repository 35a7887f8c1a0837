#include "platform/gfx/post/effects/screen_space_reflections.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void ScreenSpaceReflectionsRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeScreenSpaceReflections(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<ScreenSpaceReflections>(types, fullName)
      .Add<&ScreenSpaceReflections::maximumDistance>("maximumDistance");
}

}  // namespace kelt
