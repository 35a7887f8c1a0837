#pragma once

#include "platform/gfx/device/device_object.h"
#include "platform/world/content/asset.h"

namespace kelt {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

/// What a shader can sample. Coordinates run from (0, 0) at the lower left to (1, 1).
class Texture : public Asset {
 public:
  /// The OpenGL target of a plain picture, GL_TEXTURE_2D.
  static constexpr uint32_t kPictureTarget = 0x0DE1;

  int width() const { return width_; }
  int height() const { return height_; }

  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode);
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode);

  /// For the device: brings the texture up to date and gives its OpenGL name, or 0 when there is nothing to sample.
  virtual uint32_t Prepare() = 0;

 protected:
  Texture(int width, int height, TextureWrapMode wrapMode) : width_(width), height_(height), wrapMode_(wrapMode) {}

  /// Creates `texture_` and leaves it bound for editing to `target`.
  void CreateDeviceTexture(uint32_t target = kPictureTarget);
  void ApplySampling(bool hasMipmaps, bool canFilter, uint32_t target = kPictureTarget);
  void Dispose() override { texture_ = {}; }

  DeviceObject texture_;
  int width_;
  int height_;

 private:
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_;
  bool samplingStale_ = true;
};

}  // namespace kelt
