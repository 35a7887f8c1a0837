/*
 * Loads textures from one folder, gives them back by name and draws QR codes into new textures.
 */
#include "assets/resourcer.h"
#include "platform/base/text.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/qr_code.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

constexpr const char* kFolder = "Texture";
constexpr int kQrMargin = 1;

}  // namespace

Ref<Texture2D> UIUtil::GetTexture(const std::string& name, AssetCallback onComplete) {
  // Without a callback the texture is returned directly. With one, the result is null and the
  // texture goes to the callback.
  if (!onComplete) return Resourcer::GetTexture(kFolder, name, nullptr, true).As<Texture2D>();
  Resourcer::GetTexture(kFolder, name, std::move(onComplete));
  return nullptr;
}

void UIUtil::GetTextureAsync(const std::string& name, AssetCallback onComplete) {
  Resourcer::GetTextureAsync(kFolder, name, std::move(onComplete));
}

// Resourcer is given the formatted name, so callers pass the same short name they loaded with.
void UIUtil::RecycleTexture(const std::string& name) { Resourcer::Recycle(text::Format(textureFormat, {name})); }

Ref<Texture2D> UIUtil::GetQRCodeTex(std::string_view str, int width, int height) {
  const std::vector<Color32> pixels = GeneQRCode(str, width, height);
  const Ref<Texture2D> texture = New<Texture2D>(width, height);
  // The block covers the whole texture, so the pixels must be made with the same width and height.
  texture->SetPixels(0, 0, width, height, pixels);
  texture->Apply();
  return texture;
}

std::vector<Color32> UIUtil::GeneQRCode(std::string_view formatStr, int width, int height) {
  return DrawQrCode(formatStr, width, height, kQrMargin);
}

}  // namespace kelt
