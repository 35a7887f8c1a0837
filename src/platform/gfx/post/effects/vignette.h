#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Darkens the picture toward its edges.
struct Vignette final : PostProcessEffectSettings {
  /// What the edges turn toward.
  Parameter<Color> color{this, Color::Black()};
  /// In the picture's coordinates, from (0, 0) at the lower left to (1, 1).
  Parameter<Vector2> center{this, {0.5f, 0.5f}};
  /// From 0 to 1.
  Parameter<float> intensity{this, 0};
  /// From 0.01 to 1: how gradually the darkening sets in.
  Parameter<float> smoothness{this, 0.2f};
  /// From 0 (a rectangle with rounded corners) to 1 (an ellipse).
  Parameter<float> roundness{this, 1};
  /// A circle whatever the screen's shape, rather than an ellipse that follows it.
  Parameter<bool> rounded{this, false};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override { return enabled && intensity > 0; }
};

class VignetteRenderer final : public PostProcessEffectRenderer<Vignette> {
 public:
  void Render(PostProcessRenderContext& context) override;
};

void DescribeVignette(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
