#pragma once

#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/shading/material.h"
#include "platform/world/component.h"

namespace kelt {

/// Streaks its camera's picture outwards from a point.
class RadialBlurEffect final : public Component, public ImageHook {
 public:
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

  /// The length of the streaks, and how much of them shows.
  float blurFactor = 0.1f;
  float lerpFactor = 0.5f;
  /// The blur buffers have the picture's size shifted right by this many bits.
  int downSampleFactor = 2;
  /// A viewport point.
  Vector2 blurCenter = {0.5f, 0.5f};

 private:
  void Start() override;
  void OnDestroy() override { DestroyImmediate(_material); }

  Ref<Shader> _shader;
  Ref<Material> _material;
};

}  // namespace kelt
