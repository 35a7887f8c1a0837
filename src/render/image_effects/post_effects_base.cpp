/*
 * Ties a material to a shader that the device can run, and at the first frame checks for support
 * before `OnStart`, which therefore may run on a component that is already disabled.
 */
#include "render/image_effects/post_effects_base.h"

#include "platform/gfx/graphics.h"

namespace kelt {

Ref<Material> PostEffectsBase::CheckShaderAndCreateMaterial(const Ref<Shader>& shader, const Ref<Material>& material) {
  if (!shader || !shader->isSupported()) return nullptr;
  // A replaced material is the caller's to destroy.
  return material && material->shader() == shader ? material : New<Material>(shader);
}

void PostEffectsBase::CheckResources() {
  if (!CheckSupport()) NotSupported();
}

bool PostEffectsBase::CheckSupport() const { return Graphics::supportsImageEffects(); }

void PostEffectsBase::Start() {
  CheckResources();
  OnStart();
}

}  // namespace kelt
