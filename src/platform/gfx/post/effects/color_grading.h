#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

class Texture3D;

/// Low definition grades the picture as it is; high definition grades its linear light before the tonemapper brings
/// it into the display's range.
enum class GradingMode { LowDefinitionRange, HighDefinitionRange };
enum class Tonemapper { None, Neutral, ACES };

/// Changes the picture's colours through a lookup texture.
struct ColorGrading final : PostProcessEffectSettings {
  Parameter<GradingMode> gradingMode{this, GradingMode::HighDefinitionRange};
  /// Only in high definition.
  Parameter<Tonemapper> tonemapper{this, Tonemapper::None};
  /// White balance, -100 to 100: warmer or cooler, and greener or more magenta.
  Parameter<float> temperature{this, 0};
  Parameter<float> tint{this, 0};
  /// In stops.
  Parameter<float> postExposure{this, 0};
  /// Multiplies the light.
  Parameter<Color> colorFilter{this, Color::White()};
  /// In degrees, -180 to 180.
  Parameter<float> hueShift{this, 0};
  /// -100 (grey) to 100.
  Parameter<float> saturation{this, 0};
  /// -100 to 100, about middle grey.
  Parameter<float> contrast{this, 0};
  /// How much of each input channel, in percent (-200 to 200), goes into each output channel.
  Parameter<float> mixerRedOutRedIn{this, 100};
  Parameter<float> mixerRedOutGreenIn{this, 0};
  Parameter<float> mixerRedOutBlueIn{this, 0};
  Parameter<float> mixerGreenOutRedIn{this, 0};
  Parameter<float> mixerGreenOutGreenIn{this, 100};
  Parameter<float> mixerGreenOutBlueIn{this, 0};
  Parameter<float> mixerBlueOutRedIn{this, 0};
  Parameter<float> mixerBlueOutGreenIn{this, 0};
  Parameter<float> mixerBlueOutBlueIn{this, 100};
  /// The shadows', midtones' and highlights' colour in x, y and z, and their brightness in w, which adds to each.
  Parameter<Vector4> lift{this, {1, 1, 1, 0}};
  Parameter<Vector4> gamma{this, {1, 1, 1, 0}};
  Parameter<Vector4> gain{this, {1, 1, 1, 0}};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override { return enabled; }
  /// Whether every value is one that changes no colour, so that the grading only keeps the picture within the
  /// display's range: it then needs no table, and no pass of its own.
  bool IsNeutral() const;
};

/// Bakes the grading into a 3D lookup texture, again only when a value changes, and has the final pass sample it: the
/// device filters between its texels in all three directions, in one read. A neutral grading bakes nothing.
class ColorGradingRenderer final : public PostProcessEffectRenderer<ColorGrading> {
 public:
  bool isNeutral() const { return settings().IsNeutral(); }

  /// Texels along each side of the lookup cube.
  static constexpr int kLookupSize = 32;

  void Render(PostProcessRenderContext& context) override;
  void Release() override;

  /// Lookup textures baked in this process, by every grading. Steady frames bake nothing.
  static int64_t bakes();

 private:
  uint64_t HashOfValues() const;
  void Bake();

  Ref<Texture3D> lookup_;
  uint64_t bakedHash_ = 0;
};

void DescribeColorGrading(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
