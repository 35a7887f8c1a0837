#pragma once

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/render_hooks.h"
#include "render/image_effects/post_effects_base.h"

namespace kelt {

/// What the two gradient blooms share: a companion camera draws some layers, and their blurred picture is tinted with
/// a flowing gradient and added to the camera's own.
class GradientBloom : public PostEffectsBase, public ImageHook {
 public:
  Color bloomColor = Color::White();
  Color bloomColor2 = Color::Blue();
  /// Where the gradient stands and how fast it moves, in picture heights.
  float colorPos = 0;
  float flowSpeed = 0;
  int iterations = 3;
  float blurSpread = 1;
  float blurStrength = 1;
  /// The divisor of the blur buffers' size.
  int downSample = 2;
  /// The brightness below which nothing glows.
  float strength = 0.01f;
  float bloomFactor = 1;

 protected:
  /// Copies the source when the material or the companion is missing.
  void DrawBloom(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                 RenderTextureFormat blurFormat);

  Ref<Shader> bloomShader;
  Ref<Material> bloomMaterial;
  ScopedTarget bloomCameraTargetRenderTexture;
  Ref<Camera> currBloomCamera;
  Ref<Camera> currCamera;

 private:
  void OnDestroy() final;
  void SetValues(Material& material) const;
};

}  // namespace kelt
