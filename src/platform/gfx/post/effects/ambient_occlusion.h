#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// How many samples the occlusion takes for each pixel, and at what resolution.
enum class AmbientOcclusionQuality { Lowest, Low, Medium, High, Ultra };

/// Darkens creases and places where objects meet, from the depth.
struct AmbientOcclusion final : PostProcessEffectSettings {
  /// 0 to 4; 0 is off.
  Parameter<float> intensity{this, 0};
  /// In world units: how far from a point the geometry that hides it may be.
  Parameter<float> radius{this, 0.25f};
  /// What the occluded picture is multiplied towards.
  Parameter<Color> color{this, Color::Black()};
  Parameter<AmbientOcclusionQuality> quality{this, AmbientOcclusionQuality::Medium};
  /// Darkens only the share of a pixel's light that comes from the ambient, as far as the strongest light's angle to
  /// the surface tells it; see the notes on post-processing.
  Parameter<bool> ambientOnly{this, true};

  bool IsEnabledAndSupported(const PostProcessRenderContext& context) const override;
};

/// Estimates the occlusion from the depth with normals rebuilt from it, blurs it without crossing edges in depth,
/// and multiplies the picture by it.
class AmbientOcclusionRenderer final : public PostProcessEffectRenderer<AmbientOcclusion> {
 public:
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  void Render(PostProcessRenderContext& context) override;

 private:
  Ref<Shader> shader_;
};

void DescribeAmbientOcclusion(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
