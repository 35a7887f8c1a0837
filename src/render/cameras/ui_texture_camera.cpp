/*
 * Draws the camera beside this component into a temporary texture that a widget shows, and sends
 * the picture through a material once there is one. Creation settles the widget and its size, and
 * the first frame connects the texture and asks for the material. The post-processing switches may
 * be set at any time: they are kept in fields, and `ApplyPostProcess` brings the layer into line
 * once it has arrived.
 */
#include "render/cameras/ui_texture_camera.h"

#include "app/util/util.h"
#include "assets/resourcer.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/shading/material.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/world/scene_object.h"

namespace kelt {

void UITextureCamera::OnCreate() {
  _camera = GetComponent<Camera>();
  if (!targetTexture) targetTexture = model_view::WidgetOfParent(transform());
  if (targetTexture) _originImgSize = model_view::SizeOf(*targetTexture);
  DefaultMask = model_view::VolumeMask();
  SetTexture();
}

void UITextureCamera::Start() {
  CreateCameraTexture();
  LoadMaterial();
}

void UITextureCamera::OnDestroy() {
  ReleaseTexture();
  // The path is set only by a load that succeeded here, so a material assigned from outside is not
  // recycled.
  if (!materialPath_.empty()) Resourcer::Recycle(materialPath_);
}

void UITextureCamera::SetTexture() {
  if (!targetTexture) return;
  // Starts from the authored size each time, so repeated calls do not scale the widget further and
  // further.
  if (needResize) model_view::ScaleToUi(*targetTexture, _originImgSize);
  _textureWidth = targetTexture->width();
  _textureHeight = targetTexture->height();
}

void UITextureCamera::CreateCameraTexture() {
  if (!targetTexture) return;
  // First, since this may be what creates the component.
  targetTexture->owner().SetActive(true);
  // Tested only after the activation, which may have run `OnCreate` and so set `_camera`.
  if (!_camera) return;
  model_view::Disconnect(_camera, _tempTex);
  _tempTex = model_view::Connect(*_camera, *targetTexture, _textureWidth, _textureHeight);
}

void UITextureCamera::ClearCameraTexture() {
  ReleaseTexture();
  if (targetTexture) targetTexture->owner().SetActive(false);
}

void UITextureCamera::ReleaseTexture() {
  model_view::Disconnect(_camera, _tempTex);
  if (targetTexture) targetTexture->SetMainTexture(nullptr);
}

void UITextureCamera::SetOriginTextureSize(int width, int height) {
  _originImgSize = {static_cast<float>(width), static_cast<float>(height)};
  SetTexture();
  CreateCameraTexture();
}

void UITextureCamera::ChangeTargetTexture(const Ref<TextureWidget>& widget) {
  // The old widget would otherwise go on showing a temporary that is about to be given back.
  if (targetTexture) targetTexture->SetMainTexture(nullptr);
  targetTexture = widget;
  // The new widget's present size counts as its authored one: with `needResize`, 100 by 50 becomes
  // 200 by 100 in a UI 1500 high.
  if (widget) SetOriginTextureSize(widget->width(), widget->height());
}

void UITextureCamera::LoadMaterial() {
  const std::string materialName = GetMaterialName();
  if (material || materialName.empty()) return;
  const std::string path = "Mirvs/Materials/" + materialName;
  Resourcer::GetAsset(path, [self = Ref(this), path](const Ref<Object>& asset, bool success) {
    if (!success) return;
    // The component went away during the load. `OnDestroy` had no path to recycle then, so the
    // asset is given back here.
    if (!self) return Resourcer::Recycle(path);
    self->materialPath_ = path;
    self->material = asset.As<Material>();
    if (const auto callback = self->GetMaterialLoadCallBack()) callback(self->material);
  });
}

void UITextureCamera::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  material ? Graphics::Blit(source, destination, material) : Graphics::Blit(source, destination);
}

void UITextureCamera::SetUsePostProcess(bool use) {
  _usePostProcess = use;
  if (_layerScript) {
    ApplyPostProcess();
  } else if (model_view::FindController()) {
    Util::DynamicAddLayerScript(&owner(), Bind(this, &UITextureCamera::TakeLayer));
  } else {
    // With neither layer nor controller the request is dropped, not remembered for a controller
    // that appears later.
    _usePostProcess = false;
  }
}

void UITextureCamera::TakeLayer() {
  _layerScript = GetComponent<PostProcessLayer>();
  _layerScript->volumeLayer = model_view::VolumeMask();
  _layerScript->antialiasingMode = PostProcessAntialiasing::None;
  ApplyPostProcess();
}

void UITextureCamera::UpdatePostProcessSwitch(bool isOpen) {
  // Kept even without a layer, since `TakeLayer` applies it later.
  _postProcessSwitch = isOpen;
  ApplyPostProcess();
}

void UITextureCamera::ApplyPostProcess() {
  if (_layerScript) _layerScript->SetEnabled(_postProcessSwitch && _usePostProcess);
}

}  // namespace kelt
