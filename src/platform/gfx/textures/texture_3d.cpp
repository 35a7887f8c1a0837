/*
 * Holds a block of texels in memory and uploads it whole when it is next prepared. `SetPixels`
 * marks it as written, `Apply` turns that into stale, and `Prepare` sends stale texels to the
 * device.
 */
#include "platform/gfx/textures/texture_3d.h"

#include <GLES3/gl3.h>

#include <utility>

#include "platform/base/error.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/pipeline.h"

namespace kelt {
namespace {

// Every device of GLES 3.0 takes at least this many texels along each side.
constexpr int kLargestSide = 256;

}  // namespace

Texture3D::Texture3D(int width, int height, int depth) : Texture(width, height, TextureWrapMode::Clamp), depth_(depth) {
  // Checked before the allocation, which is thus at most 256 * 256 * 256 = 16,777,216 texels.
  for (const int side : {width, height, depth}) {
    if (side < 1 || side > kLargestSide) Fail("A 3D texture of {}x{}x{} is impossible", width, height, depth);
  }
  texels_.resize(static_cast<size_t>(width) * height * depth);
}

void Texture3D::SetPixels(std::span<const Color32> pixels) {
  // The size must stay exact, because the upload reads width * height * depth texels from this
  // array.
  if (pixels.size() != texels_.size()) {
    Fail("{} colours for a 3D texture of {}x{}x{}", pixels.size(), width_, height_, depth_);
  }
  texels_.assign(pixels.begin(), pixels.end());
  written_ = true;
}

uint32_t Texture3D::Prepare() {
  if (!texture_) {
    CreateDeviceTexture(GL_TEXTURE_3D);
    glTexStorage3D(GL_TEXTURE_3D, 1, GL_RGBA8, width_, height_, depth_);
    // New storage has undefined contents, so the texels are sent even if nothing was written since
    // the last upload.
    stale_ = true;
  }
  if (std::exchange(stale_, false)) {
    Pipeline::BindForEditing(texture_.name(), GL_TEXTURE_3D);
    glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, 0, width_, height_, depth_, GL_RGBA, GL_UNSIGNED_BYTE, texels_.data());
    ++GraphicsDevice::stats().textureUploads;
  }
  ApplySampling(false, true, GL_TEXTURE_3D);
  return texture_.name();
}

void Texture3D::Dispose() {
  Texture::Dispose();
  texels_ = {};
}

}  // namespace kelt
