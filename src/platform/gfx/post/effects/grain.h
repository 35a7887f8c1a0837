#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Film grain that moves from frame to frame.
struct Grain final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
};

class GrainRenderer final : public PostProcessEffectRenderer<Grain> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeGrain(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
