#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/base/math/matrix.h"
#include "platform/gfx/cameras/render_hooks.h"
#include "platform/world/component.h"

namespace kelt {

class Material;
class Renderer;

/// Makes the renderer beside it a mirror in the plane through its object, facing up. Before the surface is drawn, the
/// scene is rendered from the reflection of `mirrorCamera` and handed to its materials. See docs/effects/mirror.md.
class FlatMirror final : public Component, public WillRenderHook {
 public:
  // A plane (a, b, c, d) holds the points where ax + by + cz + d = 0.
  static Matrix4x4 CalculateReflectionMatrix(Vector4 plane);
  /// The projection with `clipPlane`, in camera space, as its near plane.
  static Matrix4x4 CalculateObliqueMatrix(Matrix4x4 projection, Vector4 clipPlane);

  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;
  /// How far above the surface the reflection begins.
  float m_ClipPlaneOffset = 0.07f;
  /// The layer "Water" is never reflected.
  int m_ReflectLayers = -1;
  /// The view that is mirrored, whichever camera draws the surface. Without one nothing happens.
  Ref<Camera> mirrorCamera;

  void WillRenderObject(Camera& camera) override;

 private:
  void OnDisable() override;

  Ref<Camera> CreateMirrorObjects(Camera& sourceCamera);
  void RenderReflection(Camera& source, Camera& reflection);
  Vector4 CameraSpacePlane(const Camera& camera, Vector3 position, Vector3 normal, float side) const;
  void FeedMaterials(const Renderer& renderer, const Camera& source);

  static inline bool s_InsideRendering = false;

  /// By the camera that each mirrors.
  std::map<Ref<Camera>, Ref<Camera>> m_ReflectionCameras;
  Ref<RenderTexture> m_ReflectionTexture;
  int m_OldReflectionTextureSize = 0;
  /// The renderer's shared materials at the first reflection.
  std::optional<std::vector<Ref<Material>>> _materials;
};

}  // namespace kelt
