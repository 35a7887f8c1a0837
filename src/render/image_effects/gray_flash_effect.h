#pragma once

#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/shading/material.h"
#include "platform/world/component.h"

namespace kelt {

/// Turns its camera's picture gray: black up to one brightness, and white from another.
class GrayFlashEffect final : public Component, public ImageHook {
 public:
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

  double drakThresh = 0;
  double lightThresh = 1;

 private:
  void Start() override;
  void OnDestroy() override { DestroyImmediate(_material); }

  Ref<Shader> _shader;
  Ref<Material> _material;
};

}  // namespace kelt
