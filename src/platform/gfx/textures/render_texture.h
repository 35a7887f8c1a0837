#pragma once

#include "platform/gfx/textures/texture.h"

namespace kelt {

struct Image;

/// Sampling a Depth target gives its depth buffer in the red channel.
enum class RenderTextureFormat { ARGB32, ARGBHalf, Depth, Default = ARGB32 };

/// A texture to draw into: `New<RenderTexture>(256, 256, 24)`, or a temporary from the pool. It takes device memory at
/// first use. One of an impossible size, such as 0, logs an error then, and drawing into it does nothing.
class RenderTexture final : public Texture {
 public:
  /// `depth` is the depth buffer's bits: 0, 16 or 24. `antiAliasing` is the number of samples.
  RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default,
                int antiAliasing = 1);

  /// Clamped and bilinear, with whatever its last user left in it. Temporaries that nobody has asked for in some frames
  /// are destroyed.
  static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                         RenderTextureFormat format = RenderTextureFormat::Default,
                                         int antiAliasing = 1);
  /// Does nothing for an empty Ref. A texture that is not on loan is a logged error.
  static void ReleaseTemporary(const Ref<RenderTexture>& texture);
  /// Temporaries on loan, and those together with the ones waiting in the pool.
  static int temporariesInUse();
  static int temporaryCount();
  /// Once a frame; `InstallGraphics` sees to it.
  static void TrimTemporaries();

  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  int antiAliasing() const { return antiAliasing_; }

  /// Takes device memory now. False when it cannot.
  bool Create();
  bool IsCreated() const { return static_cast<bool>(framebuffer_); }
  /// Gives the memory back; the next use takes it again.
  void Release();

  /// The picture, clamped to eight bits. Throws when the texture cannot be created.
  Image ReadPixels();

  uint32_t Prepare() override;
  /// For the device: the OpenGL framebuffer to draw into or to read from, or 0 when there is none.
  uint32_t PrepareForDrawing();
  uint32_t PrepareForReading();

 private:
  void Dispose() override { Release(); }
  bool CreateBuffers();

  int depth_;
  RenderTextureFormat format_;
  int antiAliasing_;
  DeviceObject framebuffer_;
  DeviceObject depthBuffer_;
  DeviceObject sampleFramebuffer_;
  DeviceObject sampleBuffer_;
  bool unresolved_ = false;
  bool failed_ = false;
};

/// A temporary render texture that goes back to the pool at the end of its scope.
class ScopedTarget {
 public:
  ScopedTarget() = default;
  ScopedTarget(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default,
               int antiAliasing = 1)
      : texture_(RenderTexture::GetTemporary(width, height, depth, format, antiAliasing)) {}
  ScopedTarget(ScopedTarget&& other) noexcept = default;
  ScopedTarget& operator=(ScopedTarget other) noexcept {
    std::swap(texture_, other.texture_);
    return *this;
  }
  ~ScopedTarget() { RenderTexture::ReleaseTemporary(texture_); }

  const Ref<RenderTexture>& get() const { return texture_; }
  RenderTexture* operator->() const { return &*texture_; }
  operator const Ref<RenderTexture>&() const { return texture_; }
  operator Ref<Texture>() const { return texture_; }

 private:
  Ref<RenderTexture> texture_;
};

}  // namespace kelt
