#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/util.h"
#include "assets/resourcer.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/widgets/texture_widget.h"
#include "ui/scene.h"

namespace kelt {
namespace {

Ref<Texture2D> BlankTexture(std::string_view caller, int width, int height, std::string_view format,
                            std::string_view imagePath) {
  Logger::Log("Util.{}() width:{},height:{},textureFormat:{},imagePath:{}", caller, width, height, format, imagePath);
  return New<Texture2D>(width, height, ParseTextureFormat(format), false);
}

void EnsureLayer(SceneObject& handler, const Ref<Object>& resources) {
  if (handler.GetComponent<PostProcessLayer>()) return;
  const Ref<PostProcessLayer> layer = handler.AddComponent<PostProcessLayer>();
  layer->Init(resources.As<PostProcessResources>());
  layer->volumeTrigger = &handler.transform();
}

}  // namespace

Ref<Texture2D> Util::GetTexture2DFromPath(int width, int height, std::string_view textureFormat,
                                          const std::string& imagePath) {
  const Ref<Texture2D> texture = BlankTexture("GetTexture2DFromPath", width, height, textureFormat, imagePath);
  if (const std::optional<Bytes> file = FileTool::ReadBytesFromFile(imagePath)) {
    texture->LoadImage(*file);
  } else {
    Logger::Log("Util.GetTexture2DFromPath() 图片文件不存在");
  }
  return texture;
}

Ref<Texture2D> Util::SetTexture2DFromAllPath(int width, int height, std::string_view textureFormat,
                                             const std::string& imagePath, const Ref<TextureWidget>& widget,
                                             std::function<void(Ref<Texture2D>)> onComplete) {
  const Ref<Texture2D> texture = BlankTexture("SetTexture2DFromAllPath", width, height, textureFormat, imagePath);
  FileTool::ReadBytesByAllFiles(imagePath, [texture, widget, onComplete](const std::optional<Bytes>& file) {
    if (file && texture) texture->LoadImage(*file);
    if (onComplete) onComplete(texture);
    if (widget) widget->SetMainTexture(texture);
  });
  return texture;
}

void Util::SetMainCameraDepthEnable(bool enable) {
  Scene::instance()->mainCamera()->depthTextureMode = enable ? DepthTextureMode::Depth : DepthTextureMode::None;
}

void Util::DynamicAddLayerScript(const Ref<SceneObject>& handler, std::function<void()> callBack) {
  if (handler->GetComponent<PostProcessLayer>()) {
    if (callBack) callBack();
    return;
  }
  static constexpr const char* kPath = "mirvs/postprocessing/PostProcessResources";
  Resourcer::GetAsset(kPath, [handler, callBack](const Ref<Object>& resources, bool success) {
    if (!success) return;
    if (!handler) return Resourcer::Recycle(kPath);
    EnsureLayer(*handler, resources);
    if (callBack) callBack();
  });
}

}  // namespace kelt
