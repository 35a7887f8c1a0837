#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Darkens creases and places where objects meet, from the depth.
struct AmbientOcclusion final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
  Parameter<Color> color{this, Color::Black()};
};

class AmbientOcclusionRenderer final : public PostProcessEffectRenderer<AmbientOcclusion> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeAmbientOcclusion(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
