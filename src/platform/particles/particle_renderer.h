#pragma once

#include "platform/gfx/renderers/renderer.h"

namespace kelt {

/// Draws the particles of its object's ParticleSystem as squares that face the camera, in one draw call for each
/// material. The oldest are drawn first.
class ParticleRenderer final : public Renderer {
 private:
  friend class ParticleSystem;

  Bounds DrawBounds() override;
  void CollectDraws(const Camera& camera, std::vector<DrawItem>& items) override;
  void OnDestroy() override;

  Ref<Mesh> mesh_;
};

}  // namespace kelt
