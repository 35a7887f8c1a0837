/*
 * Keeps the scene-wide shadow map up to date and shares it with shaders through global properties
 * and a keyword. Each update writes changed camera settings, places the camera, then makes the map
 * if needed and publishes it. Placement comes before publishing because the matrix is read from
 * the camera. Without `shadowOn` or a camera, the same path ends in SwitchOff.
 */
#include "render/shadows/scene_shadow_map_camera.h"

#include "platform/gfx/cameras/camera.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr std::string_view kKeyword = "USE_SCENE_SHADOW_MAP";

void Publish(const Matrix4x4& matrix, const Ref<Texture>& map, float strength) {
  static const PropertyId kMatrix = "_LightViewProjection", kMap = "_ShadowTexture", kStrength = "_ShadowStrength";
  Shader::globals().SetMatrix(kMatrix, matrix);
  Shader::globals().SetTexture(kMap, map);
  Shader::globals().SetFloat(kStrength, strength);
}

void ClearGlobalProperties() {
  // Neutral values also drop the globals' reference to the map, which SwitchOff needs before it
  // releases the texture.
  Publish(Matrix4x4::Identity(), nullptr, 0);
  Shader::DisableKeyword(kKeyword);
}

}  // namespace

SceneShadowMapCamera::SceneShadowMapCamera() {
  textureWidth = textureHeight = 512;
  shadowStrength = 0.85f;
}

void SceneShadowMapCamera::OnCreate() {
  cullingMask = Layers::GetMask({"Hero"});
  SetUpCamera("Custom/ShadowMapCamera", "SceneShadow");
  // Needs the camera that SetUpCamera has just found.
  UpdateCameraSettings();
}

void SceneShadowMapCamera::Update() {
  UpdateCameraSettings();
  UpdatePosAndRot();
  UpdateMap();
}

void SceneShadowMapCamera::UpdateCameraSettings() {
  // The remembered size starts unset, so the first call writes even when the size is still the
  // default 8.
  if (_renderCamera && std::exchange(_orthographicSize, orthographicSize) != orthographicSize) {
    _renderCamera->orthographicSize = static_cast<float>(orthographicSize);
  }
  ApplyCullingMask();
}

void SceneShadowMapCamera::UpdatePosAndRot() {
  if (followTarget) {
    transform().SetPosition(followTarget->transform().position());
    transform().Translate(OffsetPos);
  }
  FaceAlongLight();
}

void SceneShadowMapCamera::UpdateMap() {
  // Repeats each frame while the shadow is off, which is harmless: it clears what is already
  // clear.
  if (!shadowOn || !_renderCamera) return SwitchOff();
  UpdateRenderTexture(0, RenderTextureFormat::Default);
  UpdateGlobalProperties();
}

void SceneShadowMapCamera::UpdateGlobalProperties() {
  Publish(lightViewProjection(), _renderTexture, shadowStrength);
  Shader::EnableKeyword(kKeyword);
}

void SceneShadowMapCamera::SwitchOff() {
  ClearGlobalProperties();
  ClearRenderTexture();
}

}  // namespace kelt
