#pragma once

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/render_hooks.h"
#include "platform/gfx/shading/material.h"
#include "render/image_effects/model_view_target.h"

namespace kelt {

class TextureWidget;

/// Blooms the whole picture of the camera beside it, whose target it takes over. The result goes to the widget of a
/// HeroAnimationCamera on the same object, or else to the screen.
class UIPartBloom final : public Component, public CameraHooks {
 public:
  void BeforeRender() override;
  void AfterRender() override;

  /// Level i is blurred by `samplerScale + samplerRadius * i`.
  float samplerScale = 1;
  float samplerRadius = 0.1f;
  Color colorThreshold = Color::Black();
  float bloomFactor = 1;
  /// The number of blur levels, each half the size of the one before.
  int blurNum = 3;
  /// Without it the picture goes to the screen as it is, also beside a hero camera.
  bool useBloom = true;

 private:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

  ScopedTarget AccumulateGlow(const Ref<RenderTexture>& picture) const;
  void DrawBloom(const Ref<RenderTexture>& picture);
  /// Into the hero camera's widget, or else onto the screen; through the combination pass when given one.
  void Present(const Ref<RenderTexture>& picture, const Ref<Material>& combination);

  Ref<Material> _bloomMat;
  Ref<Shader> bloomShader;
  Ref<Camera> _mainCamera;
  Ref<TextureWidget> _uiTexture;
  ModelViewTarget target_;
  /// Held while the camera renders.
  ScopedTarget cameraRenderTex;
  ScopedTarget _resultTexture;
  /// The hero camera's own target, which it gets back at the end. It stays the hero camera's to release.
  Ref<RenderTexture> displacedTarget_;
};

}  // namespace kelt
