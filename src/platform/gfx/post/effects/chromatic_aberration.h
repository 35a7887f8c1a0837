#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Splits colours apart toward the edges of the picture.
struct ChromaticAberration final : PostProcessEffectSettings {
  Parameter<float> intensity{this, 0};
};

class ChromaticAberrationRenderer final : public PostProcessEffectRenderer<ChromaticAberration> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeChromaticAberration(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
