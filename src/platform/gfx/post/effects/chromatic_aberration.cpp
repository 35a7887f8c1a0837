#include "platform/gfx/post/effects/chromatic_aberration.h"

#include <algorithm>
#include <array>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/texture_2d.h"

namespace kelt {

void ChromaticAberrationRenderer::Render(PostProcessRenderContext& context) {
  Ref<Texture> lut = settings().spectralLut;
  if (!lut) {
    if (!defaultLut_) {
      defaultLut_ = New<Texture2D>(3, 1);
      const std::array<Color32, 3> spectrum = {Color32{255, 0, 0}, Color32{0, 255, 0}, Color32{0, 0, 255}};
      defaultLut_->SetPixels(0, 0, 3, 1, spectrum);
      defaultLut_->SetWrapMode(TextureWrapMode::Clamp);
      defaultLut_->Apply();
    }
    lut = defaultLut_;
  }
  PropertySheet& uber = *context.uberSheet;
  uber.material->EnableKeyword("CHROMATIC_ABERRATION");
  uber.properties.SetTexture("_ChromaticAberration_SpectralLut", lut);
  // At full intensity the farthest copy lies a twentieth of the screen away in the corners.
  uber.properties.SetFloat("_ChromaticAberration_Amount", std::clamp(settings().intensity.value, 0.0f, 1.0f) * 0.05f);
}

void ChromaticAberrationRenderer::Release() {
  DestroyImmediate(defaultLut_);
  defaultLut_ = nullptr;
}

void DescribeChromaticAberration(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<ChromaticAberration>(types, fullName)
      .Add<&ChromaticAberration::intensity>("intensity")
      .Add<&ChromaticAberration::spectralLut>("spectralLut");
}

}  // namespace kelt
