#include "platform/gfx/post/effects/bloom.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void BloomRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeBloom(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<Bloom>(types, fullName)
      .Add<&Bloom::intensity>("intensity")
      .Add<&Bloom::threshold>("threshold")
      .Add<&Bloom::color>("color")
      .Add<&Bloom::fastMode>("fastMode");
}

}  // namespace kelt
