#pragma once

#include "platform/gfx/cameras/render_hooks.h"
#include "render/image_effects/gaussian_blur.h"

namespace kelt {

/// A live blurred backdrop. It makes the camera beside it a copy of the UI's, and while it is enabled blurs what that
/// draws into a widget.
class UIDynamicGaussianBlur final : public GaussianBlur, public CameraHooks, public ImageHook {
 public:
  const Ref<TextureWidget>& uiTexture() const { return _uiTexture; }
  /// Clears the former widget's picture.
  void SetUiTexture(const Ref<TextureWidget>& widget);
  /// Gives the widget the blurred picture, and its size.
  void UpdateUITexture();

  /// Whether the layers "UIModel" and "UIModelEffect" are in the blur.
  bool showModel() const { return _showModel; }
  void SetShowModel(bool show);
  void UpdateCameraLayer();

  void BeforeRender() override;
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

 private:
  void OnEnable() override;
  void OnDisable() override { ClearTexture(); }

  void CreateCamera();
  void CreateTexture();
  void ClearTexture();

  bool _showModel = true;
  int _textureWidth = 0;
  int _textureHeight = 0;
};

}  // namespace kelt
