/*
 * Draws the glowing layers with the companion camera, blurs that picture in small buffers and
 * combines it with the source. A derived class has to fill in the companion and its target before
 * DrawBloom does more than copy. The class also owns these and the bloom material, and releases
 * them when it is destroyed.
 */
#include "render/image_effects/gradient_bloom.h"

#include "platform/gfx/graphics.h"
#include "render/image_effects/companion_camera.h"
#include "render/image_effects/effect_targets.h"

namespace kelt {
namespace {

// Used as pass numbers in Blit, so the order has to follow the shader's passes.
enum Pass { kExtract, kBlurVertically, kBlurHorizontally, kCombine };

}  // namespace

void GradientBloom::DrawBloom(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination,
                              const Ref<Material>& material, RenderTextureFormat blurFormat) {
  if (!material || !bloomCameraTargetRenderTexture.get() || !currBloomCamera)
    return Graphics::Blit(source, destination);
  // The companion sits on an inactive object, so its target gets this frame's picture only through
  // this call.
  currBloomCamera->Render();
  // Settings are sent anew for each frame, so a change made by a script shows in the next one.
  SetValues(*material);

  ScopedTarget glow = ShrunkTarget(*source, downSample, blurFormat);
  Graphics::Blit(bloomCameraTargetRenderTexture, glow, material, kExtract);
  // Each round blurs vertically into `halfway` and horizontally back into `glow`. With no rounds
  // the extracted picture is combined unblurred.
  for (int i = 0; i < std::min(iterations, kMaxBlurRounds); ++i) {
    const ScopedTarget halfway = ShrunkTarget(*source, downSample, blurFormat);
    Graphics::Blit(glow, halfway, material, kBlurVertically);
    // Released first, so that the pool can lend the same target again.
    glow = {};
    glow = ShrunkTarget(*source, downSample);
    Graphics::Blit(halfway, glow, material, kBlurHorizontally);
  }
  material->SetTexture("_Bloom", glow);
  Graphics::Blit(source, destination, material, kCombine);
}

void GradientBloom::SetValues(Material& material) const {
  material.SetFloat("_Strength", strength);
  material.SetFloat("_BloomFactor", bloomFactor);
  material.SetColor("_BloomColor", bloomColor);
  material.SetColor("_BloomColor2", bloomColor2);
  material.SetFloat("_ColorPos", colorPos);
  material.SetFloat("_FlowSpeed", flowSpeed);
  // The shader gets 1 for a spread of 0, and 2 for the default of 1.
  material.SetFloat("_BlurSize", blurSpread + 1);
  material.SetFloat("_BlurStrength", blurStrength);
}

void GradientBloom::OnDestroy() {
  // The camera that draws into the target is destroyed before the target goes back.
  companion_camera::Remove(currBloomCamera, bloomCameraTargetRenderTexture);
  DestroyImmediate(bloomMaterial);
}

}  // namespace kelt
