#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Bends the picture as a lens would.
struct LensDistortion final : PostProcessEffectSettings {
  /// From -100 to 100: positive bulges the picture like a wide lens (barrel), negative pinches it (pincushion).
  Parameter<float> intensity{this, 0};
  /// From 0 to 1: how much of the bending acts across and up.
  Parameter<float> intensityX{this, 1};
  Parameter<float> intensityY{this, 1};
  /// Where the bending centres, from -1 to 1 across the picture's width and height.
  Parameter<float> centerX{this, 0};
  Parameter<float> centerY{this, 0};
  /// From 0.01 to 5: above 1 zooms in, which hides what the bending brings in from beyond the edges.
  Parameter<float> scale{this, 1};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override {
    return enabled && intensity != 0 && (intensityX > 0 || intensityY > 0);
  }
};

class LensDistortionRenderer final : public PostProcessEffectRenderer<LensDistortion> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeLensDistortion(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
