#include "platform/gfx/post/effects/color_grading.h"

#include "platform/gfx/post/effect_description.h"

namespace kelt {

void ColorGradingRenderer::Render(PostProcessRenderContext& /*context*/) {}

void DescribeColorGrading(reflect::Registry& types, std::string_view fullName) {
  types.Enum<GradingMode>("GradingMode", {{"LowDefinitionRange", GradingMode::LowDefinitionRange},
                                          {"HighDefinitionRange", GradingMode::HighDefinitionRange}});
  EffectDescription<ColorGrading>(types, fullName)
      .Add<&ColorGrading::gradingMode>("gradingMode")
      .Add<&ColorGrading::temperature>("temperature")
      .Add<&ColorGrading::tint>("tint")
      .Add<&ColorGrading::saturation>("saturation")
      .Add<&ColorGrading::contrast>("contrast");
}

}  // namespace kelt
