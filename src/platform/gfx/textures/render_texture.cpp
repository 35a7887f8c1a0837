/*
 * Gives a drawable texture its OpenGL storage on first use and hands out the framebuffer to draw
 * into or read from. Each `Prepare` function goes through `Create`, which allocates the texture,
 * an optional depth buffer and, for antialiasing, a second framebuffer with multisampled colour.
 * Asking to draw marks the samples as unresolved, and the next request to read copies them into
 * the texture. A failed creation is remembered in `failed_`, so the error is logged once and later
 * uses get 0 or false, even after `Release`.
 */
#include "platform/gfx/textures/render_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/gfx/device/graphics_device.h"
#include "platform/gfx/device/pipeline.h"
#include "platform/gfx/textures/image.h"

namespace kelt {
namespace {

using Kind = DeviceObject::Kind;

// ARGBHalf quietly becomes eight bits a channel where the device cannot draw half floats, while
// `format_` still says ARGBHalf.
GLenum StorageOf(RenderTextureFormat format) {
  if (format == RenderTextureFormat::Depth) return GL_DEPTH_COMPONENT24;
  return format == RenderTextureFormat::ARGBHalf && GraphicsDevice::canDrawHalfFloats() ? GL_RGBA16F : GL_RGBA8;
}

// 0 where the device cannot multisample that storage, as many phones cannot half floats.
int MaxSamples(GLenum storage) {
  GLint samples = 0;
  // OpenGL lists the counts from the largest down, so asking for a single value gives the maximum.
  // With no counts nothing is written and the 0 above stands.
  glGetInternalformativ(GL_RENDERBUFFER, storage, GL_SAMPLES, 1, &samples);
  return samples;
}

// Leaves the new framebuffer bound, because the attachment calls that follow address whatever is
// bound to GL_FRAMEBUFFER.
DeviceObject BindNewFramebuffer() {
  DeviceObject framebuffer(Kind::Framebuffer);
  Pipeline::BorrowFramebuffer(framebuffer.name());
  return framebuffer;
}

DeviceObject AttachRenderbuffer(GLenum attachment, GLenum storage, int samples, int width, int height) {
  DeviceObject buffer(Kind::Renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.name());
  // With 0 samples this allocates ordinary storage, so one function serves both cases.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.name());
  return buffer;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format, int antiAliasing)
    : Texture(width, height, TextureWrapMode::Clamp),
      depth_(depth),
      format_(format),
      antiAliasing_(std::max(antiAliasing, 1)) {}

bool RenderTexture::Create() {
  // A device that is not open does not count as a failure: `failed_` stays false and a later call
  // may still succeed.
  if (IsCreated() || failed_ || !GraphicsDevice::Open()) return IsCreated();
  if (!Image::IsValidSize(width_, height_) || !CreateBuffers()) {
    // `CreateBuffers` may already have set `framebuffer_`, and `IsCreated` would then report an
    // incomplete target as usable.
    Release();
    failed_ = true;
    Log::Error("Cannot create the render texture \"{}\" of {} x {}", name(), width_, height_);
    return false;
  }
  // New storage has undefined contents, so it is cleared before anyone samples it. `framebuffer_`
  // is set by now, so a nested call to `Create` returns at once.
  const PipelineGuard guard;
  Pipeline::scope().surface = {this};
  Pipeline::Clear(true, true, Color::Clear());
  return true;
}

bool RenderTexture::CreateBuffers() {
  const bool isDepth = format_ == RenderTextureFormat::Depth;
  const GLenum storage = StorageOf(format_);
  CreateDeviceTexture();
  glTexStorage2D(GL_TEXTURE_2D, 1, storage, width_, height_);
  framebuffer_ = BindNewFramebuffer();
  glFramebufferTexture2D(GL_FRAMEBUFFER, isDepth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         texture_.name(), 0);

  // With several samples, drawing goes to buffers of their own, which are resolved into the texture when it is read.
  const int samples = antiAliasing_ > 1 && !isDepth ? std::min(antiAliasing_, MaxSamples(storage)) : 0;
  // A request for 8 samples on a device that offers 4 gets 4. Where the device offers none,
  // drawing goes straight to the texture.
  if (samples > 0) {
    sampleFramebuffer_ = BindNewFramebuffer();
    sampleBuffer_ = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, storage, samples, width_, height_);
  }
  // Attaches to the framebuffer bound last, which is the multisampled one if it exists; its colour
  // and depth must have the same sample count. A Depth target needs no buffer, as its texture is
  // the depth attachment.
  if (depth_ > 0 && !isDepth) {
    const GLenum depthStorage = depth_ > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    depthBuffer_ = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, depthStorage, samples, width_, height_);
  }
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTexture::Release() {
  for (DeviceObject* object : {&framebuffer_, &sampleFramebuffer_, &depthBuffer_, &sampleBuffer_, &texture_}) {
    *object = {};
  }
  unresolved_ = false;
}

uint32_t RenderTexture::PrepareForDrawing() {
  if (!Create()) return 0;
  // Set at each request to draw, since the drawing itself is not seen here.
  unresolved_ = static_cast<bool>(sampleFramebuffer_);
  return (unresolved_ ? sampleFramebuffer_ : framebuffer_).name();
}

uint32_t RenderTexture::PrepareForReading() {
  if (!Create()) return 0;
  // Clearing the flag here means that several reads after one drawing cost a single copy.
  if (std::exchange(unresolved_, false)) {
    const Viewport whole = {0, 0, width_, height_};
    Pipeline::CopyFramebuffer(sampleFramebuffer_.name(), whole, framebuffer_.name(), whole);
  }
  return framebuffer_.name();
}

uint32_t RenderTexture::Prepare() {
  if (!PrepareForReading()) return 0;
  // GLES 3.0 cannot filter plain depth values linearly, so a Depth target is sampled with nearest
  // whatever its filter mode.
  ApplySampling(false, format_ != RenderTextureFormat::Depth);
  return texture_.name();
}

Image RenderTexture::ReadPixels() {
  if (!Create()) Fail("Cannot read the render texture \"{}\" of {} x {}", name(), width_, height_);
  // Other formats are first drawn into an ARGB32 temporary, whose own `ReadPixels` takes the
  // direct path below, so the recursion is one level deep.
  if (format_ != RenderTextureFormat::ARGB32) {
    const PipelineGuard guard;
    const ScopedTarget bytes(width_, height_);
    Graphics::Blit(this, bytes);
    return bytes->ReadPixels();
  }
  Image image = Image::Filled(width_, height_, {});
  Pipeline::BorrowFramebuffer(PrepareForReading());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  return image;
}

}  // namespace kelt
