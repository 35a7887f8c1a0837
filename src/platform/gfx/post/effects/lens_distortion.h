#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Bends the picture as a lens would.
struct LensDistortion final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
};

class LensDistortionRenderer final : public PostProcessEffectRenderer<LensDistortion> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeLensDistortion(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
