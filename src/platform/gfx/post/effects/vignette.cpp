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
  const float aspect = context.screenHeight > 0 ? float(context.screenWidth) / float(context.screenHeight) : 1;
  uber.properties.SetVector("_Vignette_Center", {center.x, center.y, s.rounded ? aspect : 1, 0});
  // Less roundness raises the distance to a higher power, which squares the shape off.
  const float roundness = std::clamp(s.roundness.value, 0.0f, 1.0f);
  uber.properties.SetVector("_Vignette_Settings",
                            {std::clamp(s.intensity.value, 0.0f, 1.0f) * 3,
                             std::clamp(s.smoothness.value, 0.01f, 1.0f) * 5, (1 - roundness) * 6 + roundness, 0});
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
