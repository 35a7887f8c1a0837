#include "platform/gfx/post/effects/grain.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/shading/material.h"

namespace kelt {
namespace {

// The frame is hashed with each grain's place; past this it starts again, long after anyone could tell.
constexpr int64_t kFramesApart = 1 << 16;

}  // namespace

void GrainRenderer::Render(PostProcessRenderContext& context) {
  const Grain& s = settings();
  PropertySheet& uber = *context.uberSheet;
  uber.material->EnableKeyword("GRAIN");
  uber.properties.SetVector("_Grain_Params",
                            {std::clamp(s.lumContrib.value, 0.0f, 1.0f), std::clamp(s.intensity.value, 0.0f, 1.0f),
                             1 / std::clamp(s.size.value, 0.3f, 3.0f), s.colored ? 1.0f : 0.0f});
  // Steps of irrational fractions also move the grains within a pixel each frame, so that none stays put.
  const double frame = context.frameCount;
  uber.properties.SetVector("_Grain_Seed", {static_cast<float>(std::fmod(frame * 0.6180339887, 1.0)),
                                            static_cast<float>(std::fmod(frame * 0.7548776662, 1.0)),
                                            static_cast<float>(context.frameCount % kFramesApart), 0});
}

void GrainRenderer::Release() {}

void DescribeGrain(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<Grain>(types, fullName)
      .Add<&Grain::colored>("colored")
      .Add<&Grain::intensity>("intensity")
      .Add<&Grain::size>("size")
      .Add<&Grain::lumContrib>("lumContrib");
}

}  // namespace kelt
