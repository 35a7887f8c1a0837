#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Darkens the picture toward its edges.
struct Vignette final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
  Parameter<Color> color{this, Color::Black()};
};

class VignetteRenderer final : public PostProcessEffectRenderer<Vignette> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeVignette(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
