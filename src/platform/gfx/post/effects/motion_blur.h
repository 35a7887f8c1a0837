#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Smears the picture along the camera's movement.
struct MotionBlur final : PostProcessEffectSettings {
  Parameter<float> shutterAngle{this, 270};
};

class MotionBlurRenderer final : public PostProcessEffectRenderer<MotionBlur> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeMotionBlur(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
