#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Blurs what is far from the focus distance.
struct DepthOfField final : PostProcessEffectSettings {
  Parameter<float> focusDistance{this, 10};
  Parameter<float> aperture{this, 5.6f};
};

class DepthOfFieldRenderer final : public PostProcessEffectRenderer<DepthOfField> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeDepthOfField(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
