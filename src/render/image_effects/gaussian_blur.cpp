/*
 * Blurs a picture by shrinking it and running a vertical and a horizontal pass over it for a
 * number of rounds. The shader is fetched at creation and the material made from it on first use.
 * Both passes work on small buffers, and the last copy scales the result to the destination.
 */
#include "render/image_effects/gaussian_blur.h"

#include "assets/resourcer.h"
#include "platform/gfx/graphics.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/world/scene_object.h"
#include "render/image_effects/effect_targets.h"
#include "render/image_effects/post_effects_base.h"

namespace kelt {
namespace {

enum Pass { kVertical, kHorizontal };

}  // namespace

Ref<Camera> GaussianBlur::FindRootCamera() {
  const Ref<SceneObject> object = SceneObject::Find("UIRootMirv/Camera");
  return object ? object->GetComponent<Camera>() : nullptr;
}

void GaussianBlur::OnCreate() { gaussianBlurShader = Resourcer::GetShader("Custom/Gaussian Blur"); }

void GaussianBlur::OnDestroy() {
  ReleaseTexture();
  DestroyImmediate(gaussianBlurMaterial);
}

const Ref<Material>& GaussianBlur::material() {
  if (!gaussianBlurMaterial) gaussianBlurMaterial = PostEffectsBase::CheckShaderAndCreateMaterial(gaussianBlurShader);
  return gaussianBlurMaterial;
}

void GaussianBlur::Blur(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  // This call also makes the material, which the loop below then uses directly.
  if (!material()) return Graphics::Blit(source, destination);
  const ScopedTarget blurred = ShrunkTarget(*source, downSample);
  Graphics::Blit(source, blurred);
  // With zero or negative iterations no round runs, and only the shrinking softens the picture.
  for (int i = 0; i < std::min(iterations, kMaxBlurRounds); ++i) {
    // A spread of 0.6 gives 1, 1.6 and 2.2 in the first three rounds.
    gaussianBlurMaterial->SetFloat("_BlurSize", blurSpread * static_cast<float>(i) + 1);
    const ScopedTarget halfway = ShrunkTarget(*source, downSample);
    Graphics::Blit(blurred, halfway, gaussianBlurMaterial, kVertical);
    // Each round ends in `blurred`, which the next one reads, so `halfway` can go back at the end
    // of the round.
    Graphics::Blit(halfway, blurred, gaussianBlurMaterial, kHorizontal);
  }
  Graphics::Blit(blurred, destination);
}

void GaussianBlur::ReleaseTexture() {
  // The widget lets go of the picture first, so that it doesn't show a target that has been given
  // back.
  if (_uiTexture) _uiTexture->SetMainTexture(nullptr);
  _renderTexture = {};
}

}  // namespace kelt
