#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Film grain that moves from frame to frame.
struct Grain final : PostProcessEffectSettings {
  /// Grain in each channel of its own, rather than the same in all three.
  Parameter<bool> colored{this, true};
  /// From 0 to 1.
  Parameter<float> intensity{this, 0};
  /// The width of a grain in pixels, from 0.3 to 3.
  Parameter<float> size{this, 1};
  /// From 0 to 1: how much less grain bright parts get.
  Parameter<float> lumContrib{this, 0.8f};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override { return enabled && intensity > 0; }
};

/// The final pass draws the grain from a hash of each grain's place and the frame, so it needs no texture.
class GrainRenderer final : public PostProcessEffectRenderer<Grain> {
 public:
  void Render(PostProcessRenderContext& context) override;
  void Release() override;
};

void DescribeGrain(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
