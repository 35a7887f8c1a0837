#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// How many steps a ray takes and at what resolution; Custom takes `maximumIterationCount` and `resolution`.
enum class ScreenSpaceReflectionPreset { Lower, Low, Medium, High, Higher, Ultra, Overkill, Custom };
enum class ScreenSpaceReflectionResolution { Downsampled, FullSize };

/// Reflects what is on screen in the surfaces below it.
struct ScreenSpaceReflections final : PostProcessEffectSettings {
  Parameter<ScreenSpaceReflectionPreset> preset{this, ScreenSpaceReflectionPreset::Medium};
  /// With the Custom preset, 1 to 256.
  Parameter<int> maximumIterationCount{this, 16};
  Parameter<ScreenSpaceReflectionResolution> resolution{this, ScreenSpaceReflectionResolution::Downsampled};
  /// In world units: how far behind what the depth shows a ray may pass and still hit it.
  Parameter<float> thickness{this, 0.5f};
  /// In world units: the longest ray.
  Parameter<float> maximumDistance{this, 100};
  /// 0 to 1: the last fraction of `maximumDistance` over which reflections fade out.
  Parameter<float> distanceFade{this, 0.5f};
  /// 0 to 1: how far in from the screen's edges reflections fade, so that rays that leave it do not end abruptly.
  Parameter<float> vignette{this, 0.5f};
};

/// Marches a reflected ray for each pixel across the screen against the depth, and lays what it hits over the
/// picture, by the surface's Fresnel reflectance. The composite evens out the rays' noise over the traced pixels
/// around each pixel that lie in its plane, so that it does not blur one surface's reflection into another's.
class ScreenSpaceReflectionsRenderer final : public PostProcessEffectRenderer<ScreenSpaceReflections> {
 public:
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  void Render(PostProcessRenderContext& context) override;

 private:
  Ref<Shader> shader_;
};

void DescribeScreenSpaceReflections(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
