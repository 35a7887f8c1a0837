/*
 * Keeps one screen's size, safe area and shared off-screen picture as file-wide state. A change of
 * size drops the other two before `resized` is raised, so that listeners do not work with ones of
 * the old size.
 */
#include "platform/gfx/screen.h"

#include "platform/base/event.h"
#include "platform/base/files.h"
#include "platform/gfx/shared_asset.h"
#include "platform/gfx/textures/image.h"
#include "platform/gfx/textures/render_texture.h"

namespace kelt {
namespace {

int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
std::optional<Rect> hostSafeArea;
Ref<RenderTexture> picture;

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetResolution(int width, int height) {
  if (!Image::IsValidSize(width, height)) return Log::Error("The screen cannot be {} x {}", width, height);
  if (width == screenWidth && height == screenHeight) return;
  screenWidth = width;
  screenHeight = height;
  hostSafeArea.reset();
  DestroyImmediate(picture);
  resized()();
}

Event<>& Screen::resized() {
  // Made on first use and never freed, so that it outlives other statics that may still use it at
  // exit.
  static auto& event = *new Event<>();
  return event;
}

Rect Screen::safeArea() {
  return hostSafeArea.value_or(Rect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
}

void Screen::SetSafeArea(Rect area) { hostSafeArea = area; }

Ref<RenderTexture> Screen::target() {
  return SharedAsset(picture, "Screen", [] { return New<RenderTexture>(screenWidth, screenHeight, 24); });
}

Image Screen::Capture() {
  Image image = target()->ReadPixels();
  // Whatever alpha the drawing left in the target would otherwise make a saved PNG see-through.
  for (Color32& pixel : image.pixels) pixel.a = 255;
  return image;
}

void Screen::SaveScreenshot(const std::string& path) { files::WriteWhole(path, Capture().EncodePng()); }

}  // namespace kelt
