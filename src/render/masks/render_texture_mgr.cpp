/*
 * Keeps two textures sized as fractions of the screen, and replaces one when it is asked for and
 * no longer fits. The manager is reached through m_instance, which OnCreate sets, whether the
 * component came with a scene or was made on demand.
 */
#include "render/masks/render_texture_mgr.h"

#include <algorithm>

#include "platform/gfx/screen.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr int kDepthBits = 24;

Ref<RenderTextureMgr> m_instance;

const Ref<RenderTexture>& FitToScreen(Ref<RenderTexture>& texture, int numerator, int denominator) {
  // Multiplying before dividing keeps the fraction: two thirds of 1000 is 666, while 2 / 3 alone
  // would be 0 in integers. The lower bound of 1 covers a screen size of 0.
  const int width = std::max(Screen::width() * numerator / denominator, 1);
  const int height = std::max(Screen::height() * numerator / denominator, 1);
  if (texture && texture->width() == width && texture->height() == height) return texture;
  DestroyImmediate(texture);
  texture = New<RenderTexture>(width, height, kDepthBits, RenderTextureFormat::ARGB32);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  texture->SetFilterMode(FilterMode::Bilinear);
  texture->Create();
  return texture;
}

}  // namespace

const Ref<RenderTextureMgr>& RenderTextureMgr::instance() {
  // The new component is not taken from the return value, since OnCreate stores it.
  if (!m_instance) SceneObject::Create("RenderTextureMgr")->AddComponent<RenderTextureMgr>();
  return m_instance;
}

const Ref<RenderTexture>& RenderTextureMgr::CreateScreenBlurRT() { return FitToScreen(screenBlurRT, 1, 2); }

const Ref<RenderTexture>& RenderTextureMgr::CreateScreenRT() { return FitToScreen(screenRT, 2, 3); }

void RenderTextureMgr::Clear() {
  DestroyImmediate(screenBlurRT);
  DestroyImmediate(screenRT);
}

void RenderTextureMgr::OnCreate() {
  m_instance = this;
  CreateScreenBlurRT();
}

}  // namespace kelt
