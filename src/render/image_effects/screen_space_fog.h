#pragma once

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/shading/material.h"

namespace kelt {

/// Lays fog over a perspective camera's picture, by the height and distance of what each pixel shows. Without its
/// shader it disables itself at its first picture.
class ScreenSpaceFog final : public Component, public CameraHooks, public ImageHook {
 public:
  /// Also the shader's pass.
  enum class FogMode { AbsoluteYAndDistance, AbsoluteY, Distance, RelativeYAndDistance, YAndDistanceNew };

  void SetFogMode(FogMode mode) { fogMode = mode; }

  void BeforeRender() override;
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

  FogMode fogMode = FogMode::YAndDistanceNew;
  float startDistance = 50;
  /// In percent for each unit of distance.
  float globalDensity = 1;
  /// The fog thins out above `height`, on the scale of `heightScale`.
  float heightScale = 1.5f;
  float height = 0;
  Color globalFogColor = Color::Gray();
  /// "Custom/fog_cameraeffect", unless the template gives another.
  Ref<Shader> fogShader;

 private:
  void OnEnable() override;
  void Start() override { FindShader(); }
  void OnDestroy() override { DestroyImmediate(fogMaterial); }

  void FindShader();
  void GenerateMaterial();
  void SetValues();
  void CustomGraphicsBlit(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);

  Ref<Material> fogMaterial;
  Ref<Camera> cameraC;
};

}  // namespace kelt
