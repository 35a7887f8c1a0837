/*
 * Shrinks the picture, blurs the small copy and mixes that over the full-size source. The material
 * made at the first frame decides the path: without it the picture is copied through unchanged.
 */
#include "render/image_effects/radial_blur_effect.h"

#include "assets/resourcer.h"
#include "platform/gfx/graphics.h"
#include "render/image_effects/effect_targets.h"
#include "render/image_effects/post_effects_base.h"

namespace kelt {
namespace {

enum Pass { kBlur, kMix };

}  // namespace

void RadialBlurEffect::Start() {
  _shader = Resourcer::GetShader("ImageEffect/RadialBlurShader");
  _material = PostEffectsBase::CheckShaderAndCreateMaterial(_shader);
}

void RadialBlurEffect::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  if (!_material) return Graphics::Blit(source, destination);
  // With a shift of 2, a 1600x1280 picture is blurred at 400x320. There are two buffers because
  // the blur pass cannot read the target it draws into.
  const ScopedTarget small = ShrunkTarget(*source, DivisorOfShift(downSampleFactor), source->format());
  const ScopedTarget blurred = ShrunkTarget(*source, DivisorOfShift(downSampleFactor), source->format());
  Graphics::Blit(source, small);

  _material->SetFloat("_BlurFactor", blurFactor);
  _material->SetVector("_BlurCenter", {blurCenter.x, blurCenter.y});
  Graphics::Blit(small, blurred, _material, kBlur);

  // The mix pass takes the sharp source as its main texture, so the blur has to come in by this
  // second one.
  _material->SetTexture("_BlurTex", blurred);
  _material->SetFloat("_LerpFactor", lerpFactor);
  Graphics::Blit(source, destination, _material, kMix);
}

}  // namespace kelt
