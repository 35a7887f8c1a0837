#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/gfx/textures/texture_2d.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

constexpr const char* kFolder = "Texture";

}  // namespace

Ref<Texture2D> UIUtil::GetTexture(const std::string& name, AssetCallback onComplete) {
  if (!onComplete) return Resourcer::GetTexture(kFolder, name, nullptr, true).As<Texture2D>();
  Resourcer::GetTexture(kFolder, name, std::move(onComplete));
  return nullptr;
}

void UIUtil::GetTextureAsync(const std::string& name, AssetCallback onComplete) {
  Resourcer::GetTextureAsync(kFolder, name, std::move(onComplete));
}

void UIUtil::RecycleTexture(const std::string& name) { Resourcer::Recycle(text::Format(textureFormat, {name})); }

}  // namespace kelt
