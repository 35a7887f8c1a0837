#pragma once

#include <array>

#include "platform/gfx/post/effect_renderer.h"

// In a namespace of their own, since a camera component is called CustomBloom too.
namespace kelt::effects {

/// Lets what is bright glow.
struct CustomBloom final : PostProcessEffectSettings {
  /// The glow's brightness goes by 2^(intensity / 10) - 1.
  Parameter<float> intensity{this, 0};
  Parameter<float> threshold{this, 1};
  /// How far below the threshold the glow sets in, as a fraction of it.
  Parameter<float> softKnee{this, 0.5f};
  Parameter<float> clamp{this, 65472};
  /// Each step up to 10, which reaches across the screen, doubles the glow's width.
  Parameter<float> diffusion{this, 7};
  Parameter<Color> color{this, Color::White()};
  Parameter<float> blackStrength{this, 0};
  Parameter<float> blurSize{this, 1};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override { return enabled && intensity > 0; }
};

/// Blurs the bright parts down a pyramid of ever smaller targets and up again, and adds the result to the picture.
class CustomBloomRenderer final : public PostProcessEffectRenderer<CustomBloom> {
 public:
  void Init() override;
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  void Render(PostProcessRenderContext& context) override;

 private:
  static constexpr int KMaxPyramidSize = 16;

  enum Pass { PreFilter, DownSample, UpSample, Combine };
  struct Level {
    PropertyId Down;
    PropertyId Up;
  };

  void SetFilterValues(PropertyBlock& properties) const;
  void RecordDownChain(PostProcessRenderContext& context, const PropertySheet& sheet, int iterations) const;
  /// Gives the target that holds the glow.
  PropertyId RecordUpChain(CommandBuffer& command, const PropertySheet& sheet, int iterations) const;

  std::array<Level, KMaxPyramidSize> _mPyramid;
  Ref<Shader> _shader;
};

}  // namespace kelt::effects
