/*
 * Draws fog as one full-screen quad whose corners each carry the number of a ray to the far plane,
 * from which the shader can place a pixel in the world by its depth. `BeforeRender` has to come
 * first in a frame, since it stores the camera that `SetValues` reads and asks for the depth
 * texture. The material is made on enabling, and its absence turns the effect off.
 */
#include "render/image_effects/screen_space_fog.h"

#include "assets/resourcer.h"
#include "platform/gfx/cameras/camera_render.h"
#include "platform/gfx/graphics.h"
#include "platform/world/scene_object.h"
#include "render/far_plane.h"
#include "render/image_effects/post_effects_base.h"

namespace kelt {

void ScreenSpaceFog::OnEnable() {
  FindShader();
  GenerateMaterial();
}

void ScreenSpaceFog::FindShader() {
  if (!fogShader) fogShader = Resourcer::GetShader("Custom/fog_cameraeffect");
}

void ScreenSpaceFog::GenerateMaterial() {
  // The former material is kept while its shader is still the right one. Otherwise it is destroyed
  // here, also when the shader is unusable and nothing replaces it.
  const Ref<Material> former = fogMaterial;
  fogMaterial = PostEffectsBase::CheckShaderAndCreateMaterial(fogShader, former);
  if (fogMaterial != former) DestroyImmediate(former);
}

void ScreenSpaceFog::BeforeRender() {
  cameraC = Camera::current();
  if (fogMaterial) CameraRender::RequestDepthTexture();
}

void ScreenSpaceFog::RenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  if (!fogMaterial) {
    // The picture is passed on first, so that the frame in which the effect disables itself is not
    // lost.
    Graphics::Blit(source, destination);
    return SetEnabled(false);
  }
  SetValues();
  CustomGraphicsBlit(source, destination);
}

void ScreenSpaceFog::SetValues() {
  // The rows run clockwise from the top left: 0 is top left, 1 top right, 2 bottom right and 3
  // bottom left. The quad in `CustomGraphicsBlit` relies on this order.
  const Matrix4x4 corners = RaysToFarPlane(*cameraC, {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}});
  const float cornerDistance = corners.GetRow(0).xyz().magnitude();
  const Vector3 eye = transform().position();
  fogMaterial->SetMatrix("_CamToWorld", cameraC->cameraToWorldMatrix());
  fogMaterial->SetMatrix("_FrustumCornersWS", corners);
  fogMaterial->SetVector("_CameraWS", {eye.x, eye.y, eye.z});
  // For a corner ray of 1000 units and a start at 50, this is 0.02 and 950.
  fogMaterial->SetVector("_StartDistance", {1 / startDistance, cornerDistance - startDistance});
  fogMaterial->SetVector("_Y", {height, 1 / heightScale});
  // The setting is in percent, so 1 becomes 0.01.
  fogMaterial->SetFloat("_GlobalDensity", globalDensity * 0.01f);
  fogMaterial->SetColor("_FogColor", globalFogColor);
}

void ScreenSpaceFog::CustomGraphicsBlit(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  // A corner's z is its row in "_FrustumCornersWS".
  static constexpr ImmediateVertex kQuad[] = {
      {{0, 0, 3}, {0, 0}}, {{1, 0, 2}, {1, 0}}, {{1, 1, 1}, {1, 1}}, {{0, 1, 0}, {0, 1}}};
  Graphics::SetActiveTarget(destination);
  fogMaterial->SetMainTexture(source);
  Graphics::DrawImmediate(fogMaterial, static_cast<int>(fogMode), Primitive::Quads, kQuad);
}

}  // namespace kelt
