/*
 * Holds the camera and map handling for the derived shadow cameras. SetUpCamera prepares a
 * disabled orthographic camera; UpdateRenderTexture gives it a map and enables it;
 * ClearRenderTexture undoes both. A missing camera is tolerated except in lightViewProjection,
 * whose callers must check first.
 */
#include "render/shadows/shadow_map_camera.h"

#include <algorithm>

#include "assets/resourcer.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/world/scene_object.h"

namespace kelt {

void ShadowMapCamera::SetUpCamera(const std::string& shader, std::string tag) {
  if (!mainLight) mainLight = SceneObject::FindWithTag("MainLight");
  _renderCamera = GetComponent<Camera>();
  if (!_renderCamera) return;
  const Ref<Shader> _replaceShader = Resourcer::GetShader(shader);
  _renderCamera->orthographic = true;
  _renderCamera->SetReplacementShader(_replaceShader, std::move(tag));
  _renderCamera->SetEnabled(false);
}

void ShadowMapCamera::ApplyCullingMask() {
  // The remembered mask starts unset, so the first call writes even a mask of 0; later calls write
  // changes only.
  if (_renderCamera && std::exchange(_cullingMask, cullingMask) != cullingMask) {
    _renderCamera->cullingMask = cullingMask;
  }
}

void ShadowMapCamera::FaceAlongLight() {
  if (mainLight) transform().SetRotation(mainLight->transform().rotation());
}

void ShadowMapCamera::UpdateRenderTexture(int depthBits, RenderTextureFormat format) {
  if (!_renderCamera) return;
  // Raises the public field itself: a width of 10 reads as 32 afterwards.
  textureWidth = std::max(textureWidth, MinTextureSize);
  textureHeight = std::max(textureHeight, MinTextureSize);
  if (!_renderTexture.get()) {
    _renderTexture = ScopedTarget(textureWidth, textureHeight, depthBits, format);
    _renderCamera->targetTexture = _renderTexture.get();
    // Enabled only after the target is set, or the camera would draw onto the screen.
    _renderCamera->SetEnabled(true);
  } else if (_textureWidth != textureWidth || _textureHeight != textureHeight) {
    _textureWidth = textureWidth;
    _textureHeight = textureHeight;
    ClearRenderTexture();
  }
}

void ShadowMapCamera::ClearRenderTexture() {
  // The camera lets go of the texture before it is released.
  if (_renderCamera) {
    _renderCamera->SetEnabled(false);
    _renderCamera->targetTexture = nullptr;
  }
  _renderTexture = {};
}

Matrix4x4 ShadowMapCamera::lightViewProjection() const {
  return _renderCamera->projectionMatrix() * _renderCamera->worldToCameraMatrix();
}

}  // namespace kelt
