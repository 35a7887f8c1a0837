/*
 * Keeps the filter and wrap modes of a texture and sends them to OpenGL only when they have
 * changed. The setters just mark the sampling as stale, so they need no device; `ApplySampling`
 * does the work when a subclass prepares itself.
 */
#include "platform/gfx/textures/texture.h"

#include <GLES3/gl3.h>

#include "platform/gfx/device/pipeline.h"

namespace kelt {
namespace {

GLint WrapOf(TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return GL_CLAMP_TO_EDGE;
  return mode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

GLint MipmapFilterOf(FilterMode mode) {
  if (mode == FilterMode::Point) return GL_NEAREST_MIPMAP_NEAREST;
  return mode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

}  // namespace

// The flag is only ever added to here, so a change that is not yet sent is not lost when the same
// mode is set again.
void Texture::SetFilterMode(FilterMode mode) { samplingStale_ |= std::exchange(filterMode_, mode) != mode; }
void Texture::SetWrapMode(TextureWrapMode mode) { samplingStale_ |= std::exchange(wrapMode_, mode) != mode; }

static_assert(Texture::kPictureTarget == GL_TEXTURE_2D);

void Texture::CreateDeviceTexture(uint32_t target) {
  texture_ = DeviceObject(DeviceObject::Kind::Texture);
  // A new OpenGL texture starts with default parameters, whatever was sent to the one before.
  samplingStale_ = true;
  Pipeline::BindForEditing(texture_.name(), target);
}

void Texture::ApplySampling(bool hasMipmaps, bool canFilter, uint32_t target) {
  if (!std::exchange(samplingStale_, false)) return;
  Pipeline::BindForEditing(texture_.name(), target);
  const GLint filter = canFilter && filterMode_ != FilterMode::Point ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
  // Without mipmaps, Trilinear comes down to plain linear.
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMipmaps ? MipmapFilterOf(filterMode_) : filter);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, WrapOf(wrapMode_));
  glTexParameteri(target, GL_TEXTURE_WRAP_T, WrapOf(wrapMode_));
  if (target == GL_TEXTURE_3D) glTexParameteri(target, GL_TEXTURE_WRAP_R, WrapOf(wrapMode_));
}

}  // namespace kelt
