#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Reflects what is on screen in the surfaces below it.
struct ScreenSpaceReflections final : PostProcessEffectSettings {
  Parameter<float> maximumDistance{this, 100};
};

class ScreenSpaceReflectionsRenderer final : public PostProcessEffectRenderer<ScreenSpaceReflections> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeScreenSpaceReflections(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
