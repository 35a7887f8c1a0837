/*
 * Renders a depth map of a role from the main light and hands it to the role's own materials, so
 * that the role can shadow itself. `CollectRenderer` chooses the renderers; after that each
 * `Update` turns the camera, fits it to their bounds, and passes matrix, texture and strength to
 * the materials. Switching off or retiring takes all of this back from the materials.
 */
#include "render/shadows/role_self_shadow_map_camera.h"

#include <algorithm>

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/renderers/mesh_renderer.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// Serves both for setting up the camera and for choosing renderers by the tag of their materials.
constexpr const char* kTag = "RoleShadow";
constexpr std::string_view kKeyword = "USE_ROLE_SHADOW_MAP";
constexpr int kDepthBits = 24;

void SetShadow(Material& material, const Matrix4x4& matrix, const Ref<Texture>& map, float strength) {
  static const PropertyId LightViewProjectionShaderName = "_RoleLightViewProjection";
  static const PropertyId ShadowTextureShaderName = "_RoleShadowTexture";
  static const PropertyId ShadowStrengthShaderName = "_RoleShadowStrength";
  material.SetMatrix(LightViewProjectionShaderName, matrix);
  material.SetTexture(ShadowTextureShaderName, map);
  material.SetFloat(ShadowStrengthShaderName, strength);
}

bool IsLayerInLayerMask(int layer, int mask) { return (mask & Layers::Bit(layer)) != 0; }

}  // namespace

RoleSelfShadowMapCamera::RoleSelfShadowMapCamera() {
  cullingMask = Layers::Bit(UIModelLayer);
  textureWidth = 1334;
  textureHeight = 750;
}

void RoleSelfShadowMapCamera::OnCreate() {
  SetUpCamera("Hidden/RoleSelfShadowMapCamera", kTag);
  UpdateCameraSettings();
  CalculateBounds();
}

void RoleSelfShadowMapCamera::OnEnable() {
  // Tests the state that `Update` last applied, not the requested `shadowOn`, which takes effect
  // in the next `Update`.
  if (!_isDisposed && _shadowOn) UpdateMap();
}

void RoleSelfShadowMapCamera::Update() {
  if (_isDisposed || !canUpdate) return;
  // Comes before the bounds, which are measured along the camera's current axes.
  UpdateCameraSettings();
  // Keeps the former state so that clearing happens once: on, off, off gives an update, a
  // switch-off and then nothing.
  const bool wasOn = std::exchange(_shadowOn, shadowOn);
  if (_shadowOn) {
    CalculateBounds();
    UpdateMap();
  } else if (wasOn) {
    SwitchOff();
  }
}

void RoleSelfShadowMapCamera::Retire() {
  // Final: from here on `OnEnable`, `Update` and `CollectRenderer` return at once.
  _isDisposed = true;
  SwitchOff();
}

void RoleSelfShadowMapCamera::CollectRenderer() {
  if (_isDisposed || !followTarget) return;
  // Needs the old list. A renderer that is not collected again would otherwise keep the shadow
  // values and the keyword.
  ClearProperties();
  _renderers.clear();
  Collect<SkinnedMeshRenderer>();
  Collect<MeshRenderer>();
  CalculateBounds();
}

template <class Kind>
void RoleSelfShadowMapCamera::Collect() {
  const auto hasTag = [](const Ref<Material>& material) { return material && !material->GetTag(kTag).empty(); };
  for (const Ref<Kind>& renderer : followTarget->GetComponentsInChildren<Kind>()) {
    if (!IsLayerInLayerMask(renderer->owner().layer(), cullingMask)) continue;
    // One tagged material is enough to take the renderer, and `ForEachMaterial` then reaches all
    // of its materials, untagged ones too.
    if (std::ranges::any_of(GetMaterials(*renderer), hasTag)) _renderers.push_back(renderer);
  }
}

const Renderer::Materials& RoleSelfShadowMapCamera::GetMaterials(Renderer& renderer) const {
  return isShaderEdit ? renderer.sharedMaterials() : renderer.materials();
}

template <class Action>
void RoleSelfShadowMapCamera::ForEachMaterial(Action action) const {
  for (const Ref<Renderer>& renderer : _renderers) {
    // A renderer may have been destroyed since it was collected.
    if (!renderer) continue;
    for (const Ref<Material>& material : GetMaterials(*renderer)) {
      if (material) action(*material);
    }
  }
}

void RoleSelfShadowMapCamera::UpdateCameraSettings() {
  if (!_renderCamera) return;
  ApplyCullingMask();
  FaceAlongLight();
}

void RoleSelfShadowMapCamera::CalculateBounds() {
  std::optional<Bounds> _bounds;
  for (const Ref<Renderer>& renderer : _renderers) {
    if (!renderer) continue;
    const Bounds own = renderer->bounds();
    // Starts from the first renderer's box. Starting from an empty box at zero would stretch the
    // result to the world's origin.
    if (!_bounds) _bounds = own;
    _bounds->Encapsulate(own);
  }
  if (_bounds) UpdateCameraByBounds(*_bounds);
}

void RoleSelfShadowMapCamera::UpdateCameraByBounds(const Bounds& bounds) {
  if (!_renderCamera || !followTarget || !mainLight) return;
  // The extent of the eight corners along the camera's axes.
  const Vector3 size = Bounds{{}, bounds.size}.Transformed(transform().worldToLocalMatrix()).size;
  // Written as a negated test so that NaN is refused as well as zero. It also protects the
  // division by `size.y` below.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) return;

  transform().SetPosition(bounds.center - mainLight->transform().forward() * (_farValue / 2));
  _renderCamera->nearClipPlane = 0;
  _renderCamera->farClipPlane = _farValue = size.z;
  // The orthographic size is half the height of the view. With `cameraSize` 1.2 and a size of 3 by
  // 2 it is 1.2; the aspect is 1.5, so half the width is 1.8.
  _renderCamera->orthographicSize = cameraSize * size.y / 2;
  _renderCamera->SetAspect(size.x / size.y);
}

void RoleSelfShadowMapCamera::UpdateMap() {
  // The texture comes first, because the next call hands it to the materials.
  UpdateRenderTexture(kDepthBits, RenderTextureFormat::Depth);
  UpdateProperties();
}

void RoleSelfShadowMapCamera::UpdateProperties() {
  if (!_renderCamera) return ClearProperties();
  const Matrix4x4 matrix = lightViewProjection();
  ForEachMaterial([&](Material& material) {
    SetShadow(material, matrix, _renderTexture, shadowStrength);
    material.EnableKeyword(kKeyword);
  });
}

void RoleSelfShadowMapCamera::ClearProperties() {
  ForEachMaterial([](Material& material) {
    SetShadow(material, Matrix4x4::Identity(), nullptr, 0);
    material.DisableKeyword(kKeyword);
  });
}

void RoleSelfShadowMapCamera::SwitchOff() {
  // The materials let go of the texture before it is cleared.
  ClearProperties();
  ClearRenderTexture();
}

}  // namespace kelt
