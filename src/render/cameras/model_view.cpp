/*
 * Holds the steps shared by the cameras that draw into a UI widget: finding and sizing the widget,
 * linking it to a camera through a temporary texture, and undoing that link. Nothing is remembered
 * here, so the caller has to keep the `ScopedTarget` from `Connect` and pass it to `Disconnect`.
 */
#include "render/cameras/model_view.h"

#include <algorithm>

#include "app/lua/lua_client_vorn.h"
#include "platform/base/log.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"
#include "render/post_process/post_processing_controller.h"
#include "ui/ui_util.h"

namespace kelt::model_view {

Ref<TextureWidget> WidgetOfParent(const Transform& transform) {
  return transform.parent() ? transform.parent()->GetComponent<TextureWidget>() : nullptr;
}

Vector2 SizeOf(const TextureWidget& widget) {
  return {static_cast<float>(widget.width()), static_cast<float>(widget.height())};
}

void ScaleToUi(TextureWidget& widget, Vector2 authoredSize) {
  // Both sides use the ratio of the heights, which keeps the proportions: in a UI 1500 high, 300
  // by 200 becomes 600 by 400.
  const Vector2 size = authoredSize * (UIUtil::QelmSize().y / kReferenceSize.y);
  widget.SetSize(CeilToInt(size.x), CeilToInt(size.y));
}

int AskAntiAliasing() {
  std::optional<int> samples;
  Guarded(
      [&] { samples = LuaClientVorn::InvokeFunction<std::optional<int>>("QualitySetting.GetTextureAntiAliasing"); });
  return std::max(samples.value_or(1), 1);
}

ScopedTarget Connect(Camera& camera, TextureWidget& widget, int width, int height, int antiAliasing) {
  // A widget without width or height still gets a texture of at least one pixel each way.
  ScopedTarget texture(std::max(width, 1), std::max(height, 1), kDepthBits, RenderTextureFormat::Default, antiAliasing);
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.targetTexture = texture.get();
  camera.rect = {0, 0, 1, 1};
  widget.SetMainTexture(texture);
  return texture;
}

void Disconnect(const Ref<Camera>& camera, ScopedTarget& texture) {
  // The camera lets go first, or it would be left drawing into a texture that has been given back.
  if (camera) camera->targetTexture = nullptr;
  texture = {};
}

int VolumeMask() { return Layers::GetMask({"UIModel"}); }

Ref<PostProcessingController> FindController() {
  const Ref<Camera> main = Camera::main();
  // A main camera without a controller gives null; the wider search is only for when there is no
  // main camera.
  return main ? main->GetComponent<PostProcessingController>() : FindObjectOfType<PostProcessingController>();
}

}  // namespace kelt::model_view
