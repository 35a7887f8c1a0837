/*
 * Turns the vignette's settings into a keyword and three uniforms on the uber sheet, and describes
 * its parameters for reflection. Render records no draw of its own; its values take effect when
 * the uber material is drawn.
 */
#include "platform/gfx/post/effects/vignette.h"

#include <algorithm>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/shading/material.h"

namespace kelt {

void VignetteRenderer::Render(PostProcessRenderContext& context) {
  const Vignette& s = settings();
  PropertySheet& uber = *context.uberSheet;
  uber.material->EnableKeyword("VIGNETTE");
  uber.properties.SetColor("_Vignette_Color", s.color);
  const Vector2 center = s.center;
  // 1920 by 1080 gives 1.78. A height of 0 gives 1 rather than a division by zero.
  const float aspect = context.screenHeight > 0 ? float(context.screenWidth) / float(context.screenHeight) : 1;
  uber.properties.SetVector("_Vignette_Center", {center.x, center.y, s.rounded ? aspect : 1, 0});
  // Distances run from 0 at the centre to 1 at the sides, and to the square root of 2 in the corners of an ellipse.
  constexpr float kCorner = 1.41421356f;
  // Intensity 0 gives a start of 1.41, right out in the corners; 0.5 gives 0.71 and 1 gives 0, the
  // centre.
  const float intensity = std::clamp(s.intensity.value, 0.0f, 1.0f);
  // Smoothness 0.2 gives 0.25 + 0.3 = 0.55. The width stays above 0.25, so its reciprocal is
  // finite.
  const float width = 0.25f + std::clamp(s.smoothness.value, 0.01f, 1.0f) * 1.5f;
  uber.properties.SetVector("_Vignette_Settings",
                            {(1 - intensity) * kCorner, 1 / width, std::clamp(s.roundness.value, 0.0f, 1.0f), 0});
}

void DescribeVignette(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<Vignette>(types, fullName)
      .Add<&Vignette::color>("color")
      .Add<&Vignette::center>("center")
      .Add<&Vignette::intensity>("intensity")
      .Add<&Vignette::smoothness>("smoothness")
      .Add<&Vignette::roundness>("roundness")
      .Add<&Vignette::rounded>("rounded");
}

}  // namespace kelt
