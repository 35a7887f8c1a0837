#include "platform/gfx/post/effects/grain.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/textures/texture_2d.h"

namespace kelt {
namespace {

Ref<Texture2D> MakeNoiseTile(int size) {
  // The same tile every time: a picture with grain should not depend on the run.
  std::minstd_rand random(20250101);
  std::uniform_int_distribution<int> channel(0, 255);
  std::vector<Color32> texels(static_cast<size_t>(size) * size);
  for (Color32& texel : texels) {
    texel = {static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random)),
             static_cast<uint8_t>(channel(random)), 255};
  }
  const Ref<Texture2D> tile = New<Texture2D>(size, size);
  tile->SetPixels(0, 0, size, size, texels);
  tile->SetWrapMode(TextureWrapMode::Repeat);
  tile->SetFilterMode(FilterMode::Bilinear);
  tile->Apply();
  return tile;
}

}  // namespace

void GrainRenderer::Render(PostProcessRenderContext& context) {
  if (!tile_) tile_ = MakeNoiseTile(kTileSize);
  const Grain& s = settings();
  PropertySheet& uber = *context.uberSheet;
  uber.material->EnableKeyword("GRAIN");
  uber.properties.SetTexture("_Grain_Tex", tile_);
  // One texel of the tile to a grain.
  const float scale = 1 / (std::clamp(s.size.value, 0.3f, 3.0f) * kTileSize);
  uber.properties.SetVector(
      "_Grain_Params", {std::clamp(s.lumContrib.value, 0.0f, 1.0f), std::clamp(s.intensity.value, 0.0f, 1.0f), scale,
                        s.colored ? 1.0f : 0.0f});
  // Steps of irrational fractions move the noise to an unrelated place each frame, and never back for long.
  const double frame = context.frameCount;
  uber.properties.SetVector("_Grain_Seed", {static_cast<float>(std::fmod(frame * 0.6180339887, 1.0)),
                                            static_cast<float>(std::fmod(frame * 0.7548776662, 1.0)), 0, 0});
}

void GrainRenderer::Release() {
  DestroyImmediate(tile_);
  tile_ = nullptr;
}

void DescribeGrain(reflect::Registry& types, std::string_view fullName) {
  EffectDescription<Grain>(types, fullName)
      .Add<&Grain::colored>("colored")
      .Add<&Grain::intensity>("intensity")
      .Add<&Grain::size>("size")
      .Add<&Grain::lumContrib>("lumContrib");
}

}  // namespace kelt
