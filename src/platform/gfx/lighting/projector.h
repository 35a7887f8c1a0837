#pragma once

#include <vector>

#include "platform/base/math/matrix.h"
#include "platform/gfx/shading/material.h"
#include "platform/world/component.h"

namespace kelt {

/// Draws the opaque objects inside its frustum once more, with its own material. That material's shader gets the matrix
/// "kelt_Projector", which takes a world position to the projected picture: x, y and depth from 0 to 1 after division.
class Projector final : public Component {
 public:
  static const std::vector<Projector*>& running();

  /// From world space to the projector's clip space.
  Matrix4x4 worldToProjection() const;

  Ref<Material> material;
  bool orthographic = false;
  float orthographicSize = 10;
  float fieldOfView = 60;
  float aspectRatio = 1;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  int ignoreLayers = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kelt
