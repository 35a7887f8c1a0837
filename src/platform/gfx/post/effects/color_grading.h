#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

enum class GradingMode { LowDefinitionRange, HighDefinitionRange };

/// Changes the picture's colours through a lookup texture.
struct ColorGrading final : PostProcessEffectSettings {
  Parameter<GradingMode> gradingMode{this, GradingMode::HighDefinitionRange};
  Parameter<float> temperature{this, 0};
  Parameter<float> tint{this, 0};
  Parameter<float> saturation{this, 0};
  Parameter<float> contrast{this, 0};
};

class ColorGradingRenderer final : public PostProcessEffectRenderer<ColorGrading> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeColorGrading(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
