#include "platform/gfx/post/effects/lens_distortion.h"

#include <algorithm>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/shading/material.h"

namespace kelt {

void LensDistortionRenderer::Render(PostProcessRenderContext& context) {
  const LensDistortion& s = settings();
  PropertySheet& uber = *context.uberSheet;
  uber.material->EnableKeyword("DISTORT");
  const auto unit = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
  uber.properties.SetVector("_Distortion_Center", {std::clamp(s.centerX.value, -1.0f, 1.0f) * 0.5f + 0.5f,
                                                   std::clamp(s.centerY.value, -1.0f, 1.0f) * 0.5f + 0.5f,
                                                   unit(s.intensityX), unit(s.intensityY)});
  // At full intensity a corner samples from 1.4 (a bulge) or 0.6 (a pinch) times its distance to the centre: strong,
  // but never enough to fold the picture over.
  const float strength = std::clamp(s.intensity.value, -100.0f, 100.0f) / 100 * 0.8f;
  uber.properties.SetVector("_Distortion_Settings", {strength, 1 / std::clamp(s.scale.value, 0.01f, 5.0f), 0, 0});
}

void DescribeLensDistortion(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<LensDistortion>(types, fullName)
      .Add<&LensDistortion::intensity>("intensity")
      .Add<&LensDistortion::intensityX>("intensityX")
      .Add<&LensDistortion::intensityY>("intensityY")
      .Add<&LensDistortion::centerX>("centerX")
      .Add<&LensDistortion::centerY>("centerY")
      .Add<&LensDistortion::scale>("scale");
}

}  // namespace kelt
