#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Lets what is bright glow.
struct Bloom final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
  Parameter<float> threshold{this, 1};
  Parameter<Color> color{this, Color::White()};
  Parameter<bool> fastMode{this, false};
};

class BloomRenderer final : public PostProcessEffectRenderer<Bloom> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeBloom(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
