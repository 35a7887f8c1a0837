#pragma once

#include <array>
#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

/// Lets what is bright glow.
struct Bloom final : PostProcessEffectSettings {
  /// How strongly the glow is added: at 1 it adds as much light as lies above the threshold; 0 switches it off.
  Parameter<float> intensity{this, 0};
  /// The brightness, in the picture's own values, above which light glows.
  Parameter<float> threshold{this, 1};
  /// From 0 (a hard cut at the threshold) to 1 (a glow that sets in gradually from well below it).
  Parameter<float> softKnee{this, 0.5f};
  /// The brightest light that counts, so that a few very bright pixels do not flood the picture.
  Parameter<float> clamp{this, 65472};
  /// From 1 to 10: each step doubles how far the glow reaches.
  Parameter<float> diffusion{this, 7};
  Parameter<Color> color{this, Color::White()};
  /// Fewer taps down and up the pyramid and in the final pass: cheaper, and a little blockier.
  Parameter<bool> fastMode{this, false};
  /// A picture of dust and smudges on the lens, lit by the glow.
  Parameter<Ref<Texture>> dirtTexture{this, nullptr};
  Parameter<float> dirtIntensity{this, 0};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override { return enabled && intensity > 0; }
};

/// Blurs what lies above the threshold down a pyramid of ever smaller targets and up again, and leaves the result to
/// the final pass, which adds it to the picture. Going up, each level is added to the one above it, and the glow is
/// the mean of all levels: each octave of width holds the same light, so a deeper pyramid widens the glow and adds no
/// light to it.
class BloomRenderer final : public PostProcessEffectRenderer<Bloom> {
 public:
  static constexpr int kMaxPyramidSize = 16;

  void Init() override;
  void Render(PostProcessRenderContext& context) override;

 private:
  struct Level {
    PropertyId down;
    PropertyId up;
  };

  /// How many levels the pyramid has, and the weight of the deepest, from 0 to 1; the others weigh 1.
  struct Depth {
    int levels;
    float lastWeight;
  };

  Depth DepthFor(const PostProcessRenderContext& context) const;
  void RecordDownChain(PostProcessRenderContext& context, PropertySheet& sheet, int levels);
  PropertyId RecordUpChain(PostProcessRenderContext& context, PropertySheet& sheet, const Depth& depth);
  void SetCompositeValues(PostProcessRenderContext& context, bool squareRoots) const;

  std::array<Level, kMaxPyramidSize> pyramid_;
  Ref<Shader> shader_;
};

void DescribeBloom(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
