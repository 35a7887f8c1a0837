#pragma once

#include <array>
#include <optional>

#include "platform/base/math/vector.h"
#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

/// The layer's settings for its temporal antialiasing.
struct TemporalAntialiasingSettings {
  /// How far the projection moves, in pixels: 0.1 to 1. At 1 the samples cover the whole pixel, which the resolve puts
  /// back in its place.
  float jitterSpread = 1;
  /// Brings back the detail that blending with the history softens: 0 to 3.
  float sharpness = 0.25f;
  /// How much of the history a pixel keeps where the picture stands still, and where it moves: 0 to 0.99.
  float stationaryBlending = 0.95f;
  float motionBlending = 0.85f;
};

/// Antialiasing mode 3: jitters the camera's projection by a fraction of a pixel each frame, resolves each frame at the
/// pixels' own places, and blends it with its history reprojected through the depth. The history is held within the
/// colours around each pixel in luma and chroma, so that what moved away leaves no trail, and keeps less the farther it
/// moved.
class TemporalAntialiasing final : public PostProcessEffectRendererBase {
 public:
  TemporalAntialiasingSettings settings;

  /// From the layer's BeforeRender, after `context` has this frame's matrices: jitters the camera's projection.
  void ConfigureJitteredProjection(PostProcessRenderContext& context, Camera& camera);
  /// After the camera has drawn: gives the camera its own projection back.
  void ResetProjection(Camera& camera);
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  /// Resolves this frame into the history and gives it: the next effect reads the picture there, so that nothing is
  /// copied. The history keeps it until the frame after next.
  Ref<RenderTexture> Resolve(PostProcessRenderContext& context);
  /// As the chain's last effect: resolves, and copies the picture into the destination, which the next frame does not
  /// see.
  void Render(PostProcessRenderContext& context) override;
  void Release() override;

  /// This frame's offset of the projection, in pixels.
  Vector2 jitter() const { return jitter_; }

 private:
  /// Whether the histories were made again, so that they hold nothing yet.
  bool PrepareHistories(const PostProcessRenderContext& context);

  Ref<Shader> shader_;
  std::array<Ref<RenderTexture>, 2> histories_;
  /// The history that holds the last frame.
  int latest_ = 0;
  /// Frames in the history since it started again, counted up to a few cycles of the jitter.
  int frames_ = 0;
  Vector2 jitter_;
  bool jittered_ = false;
  /// A projection that was set on the camera before it was jittered.
  std::optional<Matrix4x4> ownProjection_;
};

}  // namespace kelt
