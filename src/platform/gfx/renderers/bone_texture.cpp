#include "platform/gfx/renderers/bone_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/pipeline.h"

namespace kelt {

void BoneTexture::Upload(std::span<const Matrix4x4> matrices) {
  const int count = static_cast<int>(matrices.size());
  if (!texture_ || count > height_) {
    height_ = count;
    CreateDeviceTexture();
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, width_, height_);
    ApplySampling(false, false);
  } else if (std::ranges::equal(matrices, uploaded_)) {
    // Every camera and the shadow maps collect a skinned mesh in a frame, mostly in the same pose.
    return;
  }
  Pipeline::BindForEditing(texture_.name());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, count, GL_RGBA, GL_FLOAT, matrices.data());
  ++GraphicsDevice::stats().textureUploads;
  uploaded_.assign(matrices.begin(), matrices.end());
}

}  // namespace kelt
