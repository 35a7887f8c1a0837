/*
 * Works out how strongly each of three offset copies of the picture counts in red, green and blue,
 * and writes those weights to the uber sheet for the final pass. Render takes a strip from
 * Spectrum, samples it at three places and divides by their sum. Spectrum prefers the texture from
 * the settings and falls back to a strip of three pixels, made when first needed and kept until
 * Release.
 */
#include "platform/gfx/post/effects/chromatic_aberration.h"

#include <algorithm>
#include <array>

#include "platform/base/log.h"
#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/texture_2d.h"

namespace kelt {
namespace {

// Along the texture's middle row, between the centres of its pixels as a bilinear filter would.
Color Sample(const Texture2D& texture, float t) {
  // Pixel i has its centre at (i + 0.5) / width, hence the half. With 256 pixels, t = 0.5 gives
  // 127.5, an even mix of pixels 127 and 128. The clamp repeats the end pixels.
  const float x = std::clamp(t * texture.width() - 0.5f, 0.0f, texture.width() - 1.0f);
  const int left = static_cast<int>(x);
  const int right = std::min(left + 1, texture.width() - 1);
  const int row = texture.height() / 2;
  return Lerp(texture.GetPixel(left, row), texture.GetPixel(right, row), x - left);
}

}  // namespace

void ChromaticAberrationRenderer::Render(PostProcessRenderContext& context) {
  const Texture2D& spectrum = Spectrum();
  Color weights[3];
  Color sum = Color::Clear();
  for (int i = 0; i < 3; ++i) {
    // The middles of three equal parts: 1/6, 1/2 and 5/6. On the default strip these fall on
    // pixels 0, 1 and 2.
    weights[i] = Sample(spectrum, (i + 0.5f) / 3);
    sum = sum + weights[i];
  }
  PropertySheet& uber = *context.uberSheet;
  uber.material->EnableKeyword("CHROMATIC_ABERRATION");
  // Normalised, so that a grey picture stays grey whatever the spectrum.
  const auto normalised = [&](Color c) {
    return Color{c.r / std::max(sum.r, 1e-4f), c.g / std::max(sum.g, 1e-4f), c.b / std::max(sum.b, 1e-4f), 0};
  };
  uber.properties.SetColor("_ChromaticAberration_Near", normalised(weights[0]));
  uber.properties.SetColor("_ChromaticAberration_Middle", normalised(weights[1]));
  uber.properties.SetColor("_ChromaticAberration_Far", normalised(weights[2]));
  // At full intensity the farthest copy lies a twentieth of the screen away in the corners.
  uber.properties.SetFloat("_ChromaticAberration_Amount", std::clamp(settings().intensity.value, 0.0f, 1.0f) * 0.05f);
}

const Texture2D& ChromaticAberrationRenderer::Spectrum() {
  const Ref<Texture> chosen = settings().spectralLut;
  if (const Ref<Texture2D> readable = chosen.As<Texture2D>()) return *readable;
  // Render comes here every time, so the refused texture is remembered and reported once, until a
  // different one is refused.
  if (chosen && chosen != refused_) {
    refused_ = chosen;
    Log::Error("The chromatic aberration's spectral texture \"{}\" is not a Texture2D; red, green and blue are used",
               chosen->name());
  }
  if (!defaultLut_) {
    defaultLut_ = New<Texture2D>(3, 1);
    const std::array<Color32, 3> spectrum = {Color32{255, 0, 0}, Color32{0, 255, 0}, Color32{0, 0, 255}};
    defaultLut_->SetPixels(0, 0, 3, 1, spectrum);
  }
  return *defaultLut_;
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
