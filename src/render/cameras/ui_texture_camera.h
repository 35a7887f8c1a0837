#pragma once

#include <functional>
#include <string>

#include "platform/gfx/cameras/render_hooks.h"
#include "platform/world/component.h"
#include "render/cameras/model_view.h"

namespace kelt {

class Material;
class PostProcessLayer;

/// Shows what the camera beside it sees in a texture widget, by default its parent's. See docs/effects/ui-models.md.
class UITextureCamera : public Component, public ImageHook {
 public:
  static constexpr Vector2 DefaultSize = model_view::kReferenceSize;
  /// The layer "UIModel", once any of these has been created.
  static inline int DefaultMask = 0;

  /// Also activates the widget's object. The first frame calls this.
  void CreateCameraTexture();
  /// Also deactivates the widget's object.
  void ClearCameraTexture();
  /// The widget's size in the reference layout.
  void SetOriginTextureSize(int width, int height);
  void ChangeTargetTexture(const Ref<TextureWidget>& widget);

  /// Post-processing runs while both of these are on. The first stays off without a PostProcessingController.
  bool usePostProcess() const { return _usePostProcess; }
  void SetUsePostProcess(bool use);
  bool postProcessSwitch() const { return _postProcessSwitch; }
  void UpdatePostProcessSwitch(bool isOpen);

  Ref<TextureWidget> targetTexture;
  /// Kept for scripts.
  bool canCreateTexture = true;
  /// Scales the widget with the UI's height.
  bool needResize = true;
  /// The picture is drawn through this.
  Ref<Material> material;

  bool wantsImage() const override { return static_cast<bool>(material); }
  void RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

 protected:
  /// Loads "Mirvs/Materials/" + `GetMaterialName()`, unless there is a material already or no name.
  virtual void LoadMaterial();
  virtual std::string GetMaterialName() const { return {}; }
  virtual std::function<void(const Ref<Material>&)> GetMaterialLoadCallBack() { return nullptr; }

 private:
  void OnCreate() override;
  void Start() override;
  void Update() override { ApplyPostProcess(); }
  void OnDestroy() override;

  void SetTexture();
  void ReleaseTexture();
  void TakeLayer();
  void ApplyPostProcess();

  Ref<Camera> _camera;
  int _textureWidth = 512;
  int _textureHeight = 512;
  Vector2 _originImgSize;
  ScopedTarget _tempTex;
  Ref<PostProcessLayer> _layerScript;
  bool _usePostProcess = false;
  bool _postProcessSwitch = true;
  /// The asset that `LoadMaterial` holds.
  std::string materialPath_;
};

}  // namespace kelt
