#pragma once

#include "platform/gfx/shading/material.h"
#include "platform/world/component.h"

namespace kelt {

/// Gives the camera beside it a sky of its own, in place of `RenderSettings::skybox`.
class SkyBox final : public Component {
 public:
  Ref<Material> material;
};

}  // namespace kelt
