/*
 * Renders the UI a second time through the camera on this object, blurs the result and shows it in
 * a widget. Enabling sets up the camera once and a new texture each time; disabling detaches and
 * releases the texture. Widget and texture may arrive in either order, because both paths end in
 * `UpdateUITexture`.
 */
#include "render/image_effects/ui_dynamic_gaussian_blur.h"

#include "platform/gui/widgets/texture_widget.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"
#include "render/image_effects/effect_targets.h"
#include "ui/ui_util.h"

namespace kelt {

void UIDynamicGaussianBlur::OnEnable() {
  // Without a root camera nothing is set up, and the next enabling tries again.
  if (!_uiCamera) CreateCamera();
  if (_uiCamera) CreateTexture();
}

void UIDynamicGaussianBlur::CreateCamera() {
  const Ref<Camera> rootCamera = FindRootCamera();
  if (!rootCamera) return;
  _uiCamera = GetComponent<Camera>();
  if (_uiCamera) _uiCamera->CopyFrom(rootCamera);
  // Comes after the copy, which brings the root camera's own mask along.
  UpdateCameraLayer();
}

void UIDynamicGaussianBlur::UpdateCameraLayer() {
  const Ref<Camera> rootCamera = FindRootCamera();
  if (!_uiCamera || !rootCamera) return;
  // Starts from the root camera's mask each time, so showing the models again restores just the
  // layers that the UI draws. With a root mask of 1110 and model layers 0110 in binary, hiding
  // them leaves 1000.
  _uiCamera->cullingMask = rootCamera->cullingMask & ~(_showModel ? 0 : Layers::GetMask({"UIModel", "UIModelEffect"}));
}

void UIDynamicGaussianBlur::SetShowModel(bool show) {
  if (std::exchange(_showModel, show) != show) UpdateCameraLayer();
}

void UIDynamicGaussianBlur::CreateTexture() {
  const Vector2 size = UIUtil::QelmSize();
  // Rounded up and at least 1, so that an empty size still gives a valid texture: 1279.2 becomes
  // 1280, and 0 becomes 1.
  _textureWidth = std::max(CeilToInt(size.x), 1);
  _textureHeight = std::max(CeilToInt(size.y), 1);
  _renderTexture = {_textureWidth, _textureHeight};
  ClearTarget(_renderTexture);
  _uiCamera->targetTexture = _renderTexture;
  UpdateUITexture();
}

void UIDynamicGaussianBlur::ClearTexture() {
  // The camera lets go first, so that it does not keep a released target.
  if (_uiCamera) _uiCamera->targetTexture = nullptr;
  ReleaseTexture();
}

void UIDynamicGaussianBlur::SetUiTexture(const Ref<TextureWidget>& widget) {
  if (widget == _uiTexture) return;
  if (_uiTexture) _uiTexture->SetMainTexture(nullptr);
  _uiTexture = widget;
  UpdateUITexture();
}

void UIDynamicGaussianBlur::UpdateUITexture() {
  if (!_uiTexture || !_renderTexture.get()) return;
  _uiTexture->SetSize(_textureWidth, _textureHeight);
  _uiTexture->SetMainTexture(_renderTexture);
}

// The UI's camera clears no colour, so each picture would be blurred into the next.
void UIDynamicGaussianBlur::BeforeRender() {
  if (_renderTexture.get()) ClearTarget(_renderTexture);
}

void UIDynamicGaussianBlur::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  Blur(source, destination);
}

}  // namespace kelt
