#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// The largest blur, and the taps of the disc that makes it: from 19 for Small to 91 for VeryLarge.
enum class KernelSize { Small, Medium, Large, VeryLarge };

/// Blurs what is far from the focus distance, as a thin lens would.
struct DepthOfField final : PostProcessEffectSettings {
  /// In world units, taken as metres.
  Parameter<float> focusDistance{this, 10};
  /// The f-number, 0.05 to 32: the smaller, the more blur.
  Parameter<float> aperture{this, 5.6f};
  /// In millimetres, 1 to 300, on a film 24 mm high.
  Parameter<float> focalLength{this, 50};
  Parameter<KernelSize> kernelSize{this, KernelSize::Medium};
};

/// Works out each pixel's circle of confusion from the depth, blurs a half-size picture with a disc of that size,
/// keeping what is in front from being covered by what is behind, and lays the blur over the sharp picture.
class DepthOfFieldRenderer final : public PostProcessEffectRenderer<DepthOfField> {
 public:
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  void Render(PostProcessRenderContext& context) override;

 private:
  Ref<Shader> shader_;
};

void DescribeDepthOfField(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
