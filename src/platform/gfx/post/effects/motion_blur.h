#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Smears the picture along the camera's movement since the last frame.
struct MotionBlur final : PostProcessEffectSettings {
  /// The part of a frame's movement that the smear covers, as a camera's shutter: 360 degrees is the whole frame.
  Parameter<float> shutterAngle{this, 270};
  /// Taps along each pixel's movement: 4 to 32.
  Parameter<int> sampleCount{this, 10};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override {
    return enabled && shutterAngle > 0 && sampleCount > 1;
  }
};

/// Finds where each pixel's point of the world was on the screen a frame ago, from the depth, and averages the picture
/// along the way between.
class MotionBlurRenderer final : public PostProcessEffectRenderer<MotionBlur> {
 public:
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  void Render(PostProcessRenderContext& context) override;

 private:
  Ref<Shader> shader_;
};

void DescribeMotionBlur(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
