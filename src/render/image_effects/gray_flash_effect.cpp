/*
 * Runs the camera's picture through a single shader pass with two brightness thresholds. The
 * material is made once at the start, while the thresholds are sent every frame, so they can be
 * changed while the effect runs.
 */
#include "render/image_effects/gray_flash_effect.h"

#include "assets/resourcer.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/textures/render_texture.h"
#include "render/image_effects/post_effects_base.h"

namespace kelt {

void GrayFlashEffect::Start() {
  _shader = Resourcer::GetShader("ImageEffect/GrayFlashShader");
  _material = PostEffectsBase::CheckShaderAndCreateMaterial(_shader);
}

void GrayFlashEffect::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  // Without a material the picture still has to reach the destination, so it is copied.
  if (!_material) return Graphics::Blit(source, destination);
  _material->SetFloat("_DrakThresh", static_cast<float>(drakThresh));
  _material->SetFloat("_LightThresh", static_cast<float>(lightThresh));
  Graphics::Blit(source, destination, _material, 0);
}

}  // namespace kelt
