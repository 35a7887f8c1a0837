#pragma once

#include <optional>
#include <string>

#include "platform/base/math/matrix.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/world/component.h"

namespace kelt {

class Camera;

/// What the two shadow-map components share: they turn the camera beside them into an orthographic one that draws the
/// casters into a map. It is enabled only while it has a map, so it never draws onto the screen.
class ShadowMapCamera : public Component {
 public:
  static constexpr int MinTextureSize = 32;

  bool shadowOn = false;
  /// The layers of the casters.
  int cullingMask = 0;
  /// Gives the direction. When unset at creation, the object tagged "MainLight".
  Ref<SceneObject> mainLight;
  Ref<SceneObject> followTarget;
  int textureWidth = 0;
  int textureHeight = 0;
  /// From 0 to 1.
  float shadowStrength = 1;

 protected:
  ShadowMapCamera() = default;

  /// The casters are drawn by those passes of the shader that have their own value for `tag`.
  void SetUpCamera(const std::string& shader, std::string tag);
  void ApplyCullingMask();
  void FaceAlongLight();
  /// Makes the map when there is none. After a change of size, the first making included, one call releases it and the
  /// next makes it anew.
  void UpdateRenderTexture(int depthBits, RenderTextureFormat format);
  void ClearRenderTexture();
  /// From world space to the map's clip space.
  Matrix4x4 lightViewProjection() const;

  Ref<Camera> _renderCamera;
  ScopedTarget _renderTexture;

 private:
  std::optional<int> _cullingMask;
  int _textureWidth = 0;
  int _textureHeight = 0;
};

}  // namespace kelt
