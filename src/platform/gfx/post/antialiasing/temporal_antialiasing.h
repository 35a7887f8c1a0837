#pragma once

#include "platform/gfx/post/effect_renderer.h"

namespace kelt {

/// Antialiasing mode 3: jitters the camera's projection by a fraction of a pixel each frame, and blends the picture
/// with its history reprojected through the depth.
class TemporalAntialiasing final : public PostProcessEffectRendererBase {
 public:
  /// From the layer's BeforeRender, after `context` has this frame's matrices: jitters the camera's projection.
  void ConfigureJitteredProjection(PostProcessRenderContext& context, Camera& camera);
  /// After the camera has drawn: gives the camera its own projection back.
  void ResetProjection(Camera& camera);
  DepthTextureMode GetCameraFlags() const override { return DepthTextureMode::Depth; }
  void Render(PostProcessRenderContext& context) override;
  void Release() override;
};

}  // namespace kelt
