/*
 * Blurs the bright parts of a picture through a chain of ever smaller targets and adds them back
 * to the source. The glow is taken either from the source itself or from a companion camera that
 * draws only some layers, and `useTweenCamera` is read every frame to choose between them.
 * DrawInput picks that input, BlurThroughLevels shrinks and enlarges it, and RenderImage combines
 * the result with the source.
 */
#include "render/image_effects/custom_bloom.h"

#include <cmath>

#include "platform/gfx/graphics.h"
#include "platform/world/scene_object.h"
#include "render/image_effects/companion_camera.h"
#include "render/image_effects/effect_targets.h"

namespace kelt {
namespace {

// These are handed to Blit as pass numbers, so their order must match the passes of the material's
// shader.
enum Pass { kPrefilter, kDownsample, kUpsample, kCombine };

constexpr int kLevels = 6;
constexpr const char* kCompanionKeyword = "_UseTweenCamera";

}  // namespace

void CustomBloom::Start() {
  const Ref<Shader> shader = material ? material->shader() : nullptr;
  if (!shader || !Graphics::supportsImageEffects() || !shader->isSupported()) return SetEnabled(false);
  _currCamera = GetComponent<Camera>();
  _currBloomCamera = CreateBloomCamera();
}

Ref<Camera> CustomBloom::CreateBloomCamera() {
  if (!useTweenCamera || !_currCamera) return nullptr;
  // This is set even if the companion exists already.
  _currCamera->depthTextureMode = DepthTextureMode::Depth;
  if (_currBloomCamera) return _currBloomCamera;
  if (!_bloomCameraTargetRenderTexture.get()) _bloomCameraTargetRenderTexture = companion_camera::ScreenSizedTarget();
  // The object's first child carries the companion where there is one; otherwise Create makes a
  // new object.
  return companion_camera::Create(_currCamera, companion_camera::MaskOf(cullingLayer), _bloomCameraTargetRenderTexture,
                                  transform().childCount() > 0 ? &transform().GetChild(0)->owner() : nullptr);
}

void CustomBloom::Reset() { companion_camera::Remove(_currBloomCamera, _bloomCameraTargetRenderTexture); }

void CustomBloom::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  const Ref<RenderTexture> input = material ? DrawInput(source) : nullptr;
  if (!input) return Graphics::Blit(source, destination);

  // As 0.693 is about ln 2, this is close to 2^(_Intensity / 10) - 1: 0 gives 0, 1 gives about
  // 0.07 and 10 gives about 1.
  material->SetFloat("_Intensity", std::exp(_Intensity / 10 * 0.693f) - 1);
  material->SetFloat("_Threshold", _Threshold);
  material->SetFloat("_BlurSize", _BlurSize);
  material->SetColor("_BlurColor", _BlurColor);
  const ScopedTarget glow = BlurThroughLevels(input, *source);
  // The upsampling used the same texture slot, so the final glow is set only after it.
  material->SetTexture("_BloomTex", glow);
  Graphics::Blit(source, destination, material, kCombine);
}

Ref<RenderTexture> CustomBloom::DrawInput(const Ref<RenderTexture>& source) {
  if (!useTweenCamera) {
    // Switching the flag off at run time destroys the companion here and gives its target back.
    Reset();
    material->DisableKeyword(kCompanionKeyword);
    return source;
  }
  if (!_currBloomCamera) _currBloomCamera = CreateBloomCamera();
  if (_currBloomCamera) _currBloomCamera->Render();
  material->EnableKeyword(kCompanionKeyword);
  return _bloomCameraTargetRenderTexture;
}

ScopedTarget CustomBloom::BlurThroughLevels(const Ref<RenderTexture>& input, const RenderTexture& source) const {
  // Level 0 halves the source and level 5 divides it by 64, so a width of 1920 goes from 960 down
  // to 30.
  const auto targetOfLevel = [&](int level) { return ShrunkTarget(source, 2 << level, source.format()); };
  ScopedTarget down[kLevels];
  for (int level = 0; level < kLevels; ++level) {
    down[level] = targetOfLevel(level);
    // Only the first step reads the input and applies the prefilter; each later one reads the
    // level before it.
    Graphics::Blit(level == 0 ? input : down[level - 1].get(), down[level], material,
                   level == 0 ? kPrefilter : kDownsample);
  }

  // The way back starts from the smallest level and ends at level 0, so the result has half the
  // source's size.
  ScopedTarget glow = std::move(down[kLevels - 1]);
  for (int level = kLevels - 2; level >= 0; --level) {
    ScopedTarget up = targetOfLevel(level);
    // The pass gets the smaller glow as its source and the downsampled picture of the level it
    // draws as a second texture.
    material->SetTexture("_BloomTex", down[level]);
    Graphics::Blit(glow, up, material, kUpsample);
    glow = std::move(up);
  }
  return glow;
}

}  // namespace kelt
