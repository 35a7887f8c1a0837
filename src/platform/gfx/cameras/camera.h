#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/math/color.h"
#include "platform/base/math/matrix.h"
#include "platform/gfx/cameras/frustum.h"
#include "platform/gfx/shading/shader.h"
#include "platform/gfx/textures/render_texture.h"
#include "platform/world/component.h"

namespace kelt {

/// Skybox falls back to the background colour when there is no sky box.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// With Depth, the depth of the opaque objects is the texture "_CameraDepthTexture" while the camera and its hooks run.
enum class DepthTextureMode { None = 0, Depth = 1 };

/// What `Camera::CopyFrom` copies.
struct CameraSettings {
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = {0.19f, 0.30f, 0.47f, 0};
  /// The layers that it draws, and those that it reports input events for.
  int cullingMask = -1;
  int eventMask = -1;
  /// Cameras draw in rising order of this.
  float depth = 0;

  bool orthographic = false;
  /// Half of the view's height.
  float orthographicSize = 5;
  /// Vertical, in degrees.
  float fieldOfView = 60;
  /// An orthographic camera's may be negative.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  /// The viewport, in fractions of the target.
  Rect rect = {0, 0, 1, 1};
  /// Empty: the screen.
  Ref<RenderTexture> targetTexture;
  DepthTextureMode depthTextureMode = DepthTextureMode::None;
  /// Whether `QualitySettings::antiAliasing` applies when it draws to the screen.
  bool allowMSAA = true;

 protected:
  std::optional<float> aspect_;
  std::optional<Matrix4x4> worldToCamera_;
  std::optional<Matrix4x4> projection_;
};

/// Draws the world as seen along its object's forward axis: every frame while it is enabled, and on `Render`.
///
/// Screen points are pixels of the target and viewport points fractions of the viewport, both from the lower left, with
/// z the distance in front of the camera.
class Camera final : public Component, public CameraSettings {
 public:
  /// The first enabled camera whose object is tagged "MainCamera".
  static Ref<Camera> main();
  /// The enabled cameras, in the order they draw.
  static std::vector<Ref<Camera>> allCameras();
  /// The innermost camera that is rendering now.
  static Ref<Camera> current();

  /// Takes the other's settings, and its object's position and rotation.
  void CopyFrom(const Ref<Camera>& other);

  /// The viewport in pixels.
  Rect pixelRect() const;
  void SetPixelRect(Rect pixels);
  int pixelWidth() const { return RoundToInt(pixelRect().width); }
  int pixelHeight() const { return RoundToInt(pixelRect().height); }

  // Each of these three follows the other settings until it is set, and again once it is reset.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }
  /// Camera space looks down -z.
  Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& matrix) { worldToCamera_ = matrix; }
  void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
  /// Already in the device's convention, for the screen and for textures alike.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& matrix) { projection_ = matrix; }
  void ResetProjectionMatrix() { projection_.reset(); }
  /// Whether a projection was set, rather than following the other settings.
  bool hasProjectionMatrix() const { return projection_.has_value(); }

  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  FrustumPlanes frustumPlanes() const { return CalculateFrustumPlanes(projectionMatrix() * worldToCameraMatrix()); }

  Vector3 WorldToViewportPoint(Vector3 point) const;
  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 ScreenToViewportPoint(Vector3 point) const;
  Vector3 ViewportToScreenPoint(Vector3 point) const;
  Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
  Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
  /// Rays start on the near plane.
  Ray ViewportPointToRay(Vector3 point) const;
  Ray ScreenPointToRay(Vector3 point) const { return ViewportPointToRay(ScreenToViewportPoint(point)); }

  /// Draws now, also when disabled or inactive and from inside another camera's hooks. The active target is put back
  /// afterwards. Asking a camera that is already rendering is a logged error.
  void Render();
  /// Draws objects with the shader in place of their own, and with their own materials' values. With a tag, an object
  /// is drawn by those passes whose value for the tag is the one that its own shader has, and otherwise not at all.
  void RenderWithShader(const Ref<Shader>& shader, const std::string& tag);
  /// The same for every render from now on. An empty shader ends it.
  void SetReplacementShader(const Ref<Shader>& shader, std::string tag);
  void ResetReplacementShader() { SetReplacementShader(nullptr, {}); }

 private:
  void OnEnable() override;
  void OnDisable() override;
  Vector2 targetSize() const;

  Ref<Shader> replacementShader_;
  std::string replacementTag_;
};

}  // namespace kelt
