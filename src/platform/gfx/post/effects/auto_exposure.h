#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Adapts the picture's exposure to its brightness over frames.
struct AutoExposure final : PostProcessEffectSettings {
  Parameter<float> minLuminance{this, 0};
  Parameter<float> maxLuminance{this, 0};
};

class AutoExposureRenderer final : public PostProcessEffectRenderer<AutoExposure> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeAutoExposure(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
