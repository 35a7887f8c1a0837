#include "platform/gfx/post/effects/grain.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/shading/material.h"

namespace kelt {

void GrainRenderer::Render(PostProcessRenderContext& context) {
  const Grain& s = settings();
  PropertySheet& uber = *context.uberSheet;
  uber.material->EnableKeyword("GRAIN");
  uber.properties.SetVector("_Grain_Params",
                            {std::clamp(s.lumContrib.value, 0.0f, 1.0f), std::clamp(s.intensity.value, 0.0f, 1.0f),
                             1 / std::clamp(s.size.value, 0.3f, 3.0f), s.colored ? 1.0f : 0.0f});
  // Steps of irrational fractions move the noise to an unrelated place each frame, and never back for long.
  const double frame = context.frameCount;
  uber.properties.SetVector("_Grain_Seed", {static_cast<float>(std::fmod(frame * 0.6180339887, 1.0) * 512),
                                            static_cast<float>(std::fmod(frame * 0.7548776662, 1.0) * 512), 0, 0});
}

void DescribeGrain(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<Grain>(types, fullName)
      .Add<&Grain::colored>("colored")
      .Add<&Grain::intensity>("intensity")
      .Add<&Grain::size>("size")
      .Add<&Grain::lumContrib>("lumContrib");
}

}  // namespace kelt
