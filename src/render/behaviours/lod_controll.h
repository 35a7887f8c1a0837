#pragma once

#include "platform/gfx/shading/shader.h"
#include "platform/world/component.h"

namespace kelt {

/// Sets the greatest level of detail of all shaders, every frame.
class LOD_controll final : public Component {
 public:
  int lodlevel = 400;

 private:
  void Update() override { Shader::globalMaximumLOD = lodlevel; }
};

}  // namespace kelt
