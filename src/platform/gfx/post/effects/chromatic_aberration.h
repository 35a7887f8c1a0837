#pragma once

#include <string_view>

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

namespace reflect {
class Registry;
}

class Texture2D;

/// Splits colours apart toward the edges of the picture.
struct ChromaticAberration final : PostProcessEffectSettings {
  /// From 0 to 1.
  Parameter<float> intensity{this, 0};
  /// The colours the split runs through, from the nearest copy to the farthest, left to right: a Texture2D, whose
  /// pixels are read where the three copies fall. Empty means red, green and blue.
  Parameter<Ref<Texture>> spectralLut{this, nullptr};

  bool IsEnabledAndSupported(const PostProcessRenderContext&) const override { return enabled && intensity > 0; }
};

/// The final pass draws three copies of the picture, weighted by the spectrum's colours where they fall, so it samples
/// no spectral texture of its own.
class ChromaticAberrationRenderer final : public PostProcessEffectRenderer<ChromaticAberration> {
 public:
  void Render(PostProcessRenderContext& context) override;
  void Release() override;

 private:
  const Texture2D& Spectrum();

  Ref<Texture2D> defaultLut_;
  Ref<Texture> refused_;
};

void DescribeChromaticAberration(reflect::Registry& types, std::string_view fullName);

}  // namespace kelt
