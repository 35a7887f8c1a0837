/*
 * Redirects a camera into a temporary for the length of its rendering, extracts and blurs the
 * bright parts, and combines them with the picture. `BeforeRender` and `AfterRender` work as a
 * pair: the first takes the temporary, the second gives it up and presents the result. Beside a
 * hero camera the result stays in one lasting texture, which is also left as the camera's target
 * between frames. `Start` must have measured the size before a target is taken.
 */
#include "render/image_effects/ui_part_bloom.h"

#include "assets/resourcer.h"
#include "platform/gfx/graphics.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/world/scene_object.h"
#include "render/image_effects/effect_targets.h"
#include "render/image_effects/post_effects_base.h"

namespace kelt {
namespace {

enum Pass { kThreshold, kBlur, kCombine, kAccumulate };

struct PropertyIds {
  PropertyId _colorThreshold = "_colorThreshold";
  PropertyId _samplerScale = "_samplerScale";
  PropertyId _blurTexTemp = "_BlurTexTemp";
  PropertyId _blurTex = "_BlurTex";
  PropertyId _bloomFactor = "_bloomFactor";
  PropertyId _cameraColor = "_CameraColor";
};

// The names are looked up at the first call and not during static initialization.
const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

}  // namespace

void UIPartBloom::OnCreate() {
  _mainCamera = GetComponent<Camera>();
  if (_mainCamera) _mainCamera->allowMSAA = false;
  bloomShader = Resourcer::GetShader("ImageEffect/UIBloomEffect");
  _bloomMat = PostEffectsBase::CheckShaderAndCreateMaterial(bloomShader);
}

void UIPartBloom::Start() {
  _uiTexture = GetComponentInParent<TextureWidget>();
  target_.Measure(*this);
}

void UIPartBloom::OnDestroy() {
  if (const Ref<RenderTexture> result = _resultTexture) {
    // Decided before the camera's target changes, since the widget depends on it too. If something
    // else has taken over the camera, its target is left alone and the widget is only emptied.
    const bool handsBack = _mainCamera && _mainCamera->targetTexture == result;
    if (handsBack) _mainCamera->targetTexture = displacedTarget_;
    if (_uiTexture && _uiTexture->texture() == result)
      _uiTexture->SetMainTexture(handsBack ? displacedTarget_ : nullptr);
  }
  _resultTexture = {};
  cameraRenderTex = {};
  DestroyImmediate(_bloomMat);
}

void UIPartBloom::BeforeRender() {
  _mainCamera = Camera::current();
  Ref<RenderTexture>& target = _mainCamera->targetTexture;
  // From the second frame on the camera may hold `_resultTexture`, put there by `Present`.
  // Recording that would make `OnDestroy` hand back this component's own texture instead of the
  // hero camera's.
  if (target && target != _resultTexture.get()) displacedTarget_ = target;
  cameraRenderTex = target_.Take();
  target = cameraRenderTex;
}

void UIPartBloom::AfterRender() {
  // Moved into a local, so that every return below releases the temporary.
  const ScopedTarget taken = std::move(cameraRenderTex);
  if (!taken.get()) return;
  // The camera must not keep a target that is released at the end of this call.
  _mainCamera->targetTexture = nullptr;
  // A camera with image hooks has not drawn into its target yet.
  const Ref<RenderTexture> picture = Graphics::activeTarget();
  if (!useBloom) return Graphics::Blit(picture, nullptr);
  if (!_bloomMat) return Present(picture, nullptr);
  DrawBloom(picture);
}

void UIPartBloom::DrawBloom(const Ref<RenderTexture>& picture) {
  // Has to live until `Present` has drawn, because the material samples it there.
  const ScopedTarget glow = AccumulateGlow(picture);
  _bloomMat->SetTexture(Ids()._blurTex, glow);
  _bloomMat->SetFloat(Ids()._bloomFactor, bloomFactor);
  // On the screen no background is transparent.
  const bool toScreen = !target_._heroAnimationCamera;
  const Color background = _mainCamera->backgroundColor;
  _bloomMat->SetColor(Ids()._cameraColor, toScreen ? background.WithAlpha(1) : background);
  Present(picture, _bloomMat);
}

// Without a material the picture goes on as it is, so that a missing shader leaves no stale or empty frame.
void UIPartBloom::Present(const Ref<RenderTexture>& picture, const Ref<Material>& combination) {
  const auto copy = [&](const Ref<RenderTexture>& destination) {
    combination ? Graphics::Blit(picture, destination, combination, kCombine) : Graphics::Blit(picture, destination);
  };
  if (!target_._heroAnimationCamera) return copy(nullptr);

  // One target serves every frame: the widget has been laid out with it by now, and would show a new one too late.
  if (!_resultTexture.get()) _resultTexture = target_.Take();
  copy(_resultTexture);
  // `OnDestroy` recognises by this target that the camera is still in this component's hands.
  _mainCamera->targetTexture = _resultTexture;
  if (_uiTexture) _uiTexture->SetMainTexture(_resultTexture);
}

// Keeps what passes the threshold at half size, then blurs it down level by level and adds each
// level to a sum that stays at quarter size. For a 1600x1280 picture and three rounds, the
// threshold pass is 800x640, the levels are 400x320, 200x160 and 100x80, and with the default
// settings their scales are 1, 1.1 and 1.2.
ScopedTarget UIPartBloom::AccumulateGlow(const Ref<RenderTexture>& picture) const {
  const auto shrunk = [&](int bits) {
    return ShrunkTarget(*picture, DivisorOfShift(bits), RenderTextureFormat::ARGBHalf);
  };
  ScopedTarget latest = shrunk(1);
  _bloomMat->SetColor(Ids()._colorThreshold, colorThreshold);
  Graphics::Blit(picture, latest, _bloomMat, kThreshold);

  ScopedTarget sum = shrunk(2);
  // With no rounds nothing else would write the sum, and a temporary may hold old pixels.
  if (blurNum <= 0) ClearTarget(sum);
  for (int i = 0; i < std::min(blurNum, kMaxBlurRounds); ++i) {
    ScopedTarget level = shrunk(i + 2);
    _bloomMat->SetFloat(Ids()._samplerScale, samplerScale + samplerRadius * static_cast<float>(i));
    Graphics::Blit(latest, level, _bloomMat, kBlur);
    // The level before is released only now, after the pass that read it. The next round blurs
    // this one further.
    latest = std::move(level);
    // The sum has no contents yet, so the first level is copied and not added.
    if (i == 0) {
      Graphics::Blit(latest, sum);
    } else {
      // A pass cannot read the target it draws into, so each addition goes to a fresh one, which
      // then becomes the sum.
      ScopedTarget next = shrunk(2);
      _bloomMat->SetTexture(Ids()._blurTexTemp, latest);
      Graphics::Blit(sum, next, _bloomMat, kAccumulate);
      sum = std::move(next);
    }
  }
  return sum;
}

}  // namespace kelt
