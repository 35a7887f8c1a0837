#pragma once

#include <span>
#include <vector>

#include "platform/base/math/matrix.h"
#include "platform/gfx/textures/texture.h"

namespace kelt {

/// Skinning matrices, one to a row. A texture holds more of them than the uniforms of a phone do.
class BoneTexture final : public Texture {
 public:
  BoneTexture() : Texture(4, 0, TextureWrapMode::Clamp) {}

  /// The device must be open. The same matrices as last time are not sent again.
  void Upload(std::span<const Matrix4x4> matrices);
  uint32_t Prepare() override { return texture_.name(); }

 private:
  std::vector<Matrix4x4> uploaded_;
};

}  // namespace kelt
