/*
 * Sets up the companion camera, its target and the shader at the start, then leaves each frame's
 * drawing to the base class. On an object without a camera nothing is set up, and DrawBloom just
 * copies the picture.
 */
#include "render/image_effects/color_gradient_bloom.h"

#include "assets/resourcer.h"
#include "platform/world/scene_object.h"
#include "render/image_effects/companion_camera.h"

namespace kelt {

void ColorGradientBloom::OnStart() {
  currCamera = GetComponent<Camera>();
  if (!currCamera) return;
  currCamera->depthTextureMode = DepthTextureMode::Depth;
  // The target has to exist before the companion, which is given it at creation.
  bloomCameraTargetRenderTexture = companion_camera::ScreenSizedTarget();
  currBloomCamera = CreateBloomCamera();
  bloomShader = Resourcer::GetShader("Custom/ColorGradientBloom");
}

Ref<Camera> ColorGradientBloom::CreateBloomCamera() {
  return companion_camera::Create(currCamera, companion_camera::MaskOf(CullingLayer), bloomCameraTargetRenderTexture);
}

void ColorGradientBloom::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  // The material of the last frame is passed in again along with the shader.
  bloomMaterial = CheckShaderAndCreateMaterial(bloomShader, bloomMaterial);
  DrawBloom(source, destination, bloomMaterial, RenderTextureFormat::Default);
}

}  // namespace kelt
