#pragma once

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/shading/material.h"
#include "ui/widgets/ui_self_component.h"

namespace kelt {

class TextureWidget;

/// What the two UI blurs share: their settings, the blur itself, and a target that a widget shows.
class GaussianBlur : public UISelfComponent {
 public:
  /// Made on first use; empty without a shader.
  const Ref<Material>& material();

  /// Set at creation.
  Ref<Shader> gaussianBlurShader;
  int iterations = 3;
  /// How much wider each round is than the one before, in pixels of the blur buffers.
  float blurSpread = 0.6f;
  /// The divisor of the blur buffers' size.
  int downSample = 2;

 protected:
  /// The camera of "UIRootMirv/Camera"; empty when there is none.
  static Ref<Camera> FindRootCamera();

  void OnCreate() override;
  void OnDestroy() override;

  /// Only copies without a material.
  void Blur(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
  /// Clears the widget's picture, and gives the target back.
  void ReleaseTexture();

  Ref<TextureWidget> _uiTexture;
  ScopedTarget _renderTexture;
  Ref<Camera> _uiCamera;

 private:
  Ref<Material> gaussianBlurMaterial;
};

}  // namespace kelt
