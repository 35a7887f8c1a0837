#pragma once

#include <array>
#include <string_view>

#include "platform/base/math/vector.h"
#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

enum class EyeAdaptation { Progressive, Fixed };

/// Adapts the picture's exposure to its brightness over frames, as an eye does.
struct AutoExposure final : PostProcessEffectSettings {
  /// Percentages of the picture, darkest first: what lies below the first and above the second is left out of its
  /// average brightness.
  Parameter<Vector2> filtering{this, {50, 95}};
  /// The range of the average brightness that the exposure follows, in EV of light (0 EV is white) from -9 to 9.
  /// Beyond it, the exposure stays.
  Parameter<float> minLuminance{this, 0};
  Parameter<float> maxLuminance{this, 0};
  /// The light that an average picture is exposed to, where white is 1.
  Parameter<float> keyValue{this, 1};
  Parameter<EyeAdaptation> eyeAdaptation{this, EyeAdaptation::Progressive};
  /// In EV a second: towards a darker exposure, where the picture grew brighter, and towards a brighter one.
  Parameter<float> speedUp{this, 2};
  Parameter<float> speedDown{this, 1};
};

/// Measures the picture's light in a histogram, each bin an even step of EV, and moves the exposure that the final pass
/// multiplies that light by towards the key. The exposure is kept in a texture of one pixel from frame to
/// frame, so that it never comes back to the CPU.
class AutoExposureRenderer final : public PostProcessEffectRenderer<AutoExposure> {
 public:
  void Render(PostProcessRenderContext& context) override;
  void Release() override;

 private:
  /// Whether the exposures were made again, so that they hold nothing yet.
  bool PrepareExposures();
  void SetValues(const PostProcessRenderContext& context, PropertyBlock& properties, bool startsAgain) const;

  Ref<Shader> shader_;
  /// The exposure of the last frame and of this one, in turn.
  std::array<Ref<RenderTexture>, 2> exposures_;
  int latest_ = 0;
};

void DescribeAutoExposure(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
