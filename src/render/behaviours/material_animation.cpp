/*
 * Fetches the renderer's material once and keeps it for the subclasses; while there is no
 * renderer, each call looks again.
 */
#include "render/behaviours/material_animation.h"

#include "platform/gfx/renderers/renderer.h"
#include "platform/world/scene_object.h"

namespace kelt {

const Ref<Material>& MaterialAnimation::material() {
  if (_material) return _material;
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) _material = renderer->material();
  return _material;
}

void MaterialAnimation::OnDestroy() { Destroy(_material); }

}  // namespace kelt
