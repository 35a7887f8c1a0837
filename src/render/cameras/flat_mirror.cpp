/*
 * Draws what a flat surface reflects into a texture, just before the surface itself is drawn.
 * `WillRenderObject` changes the global render state, has `RenderReflection` draw the scene
 * through a hidden camera mirrored at the object's plane, and lets `FeedMaterials` pass the
 * texture on. The plane goes through the object's position with its up axis as the normal. Hidden
 * cameras are kept for each source camera, while the one texture is shared; `OnDisable` destroys
 * them all, and the next drawing makes them again.
 */
#include "render/cameras/flat_mirror.h"

#include "platform/base/log.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/sky_box.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/lighting/quality_settings.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/reflect/registry.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr int kWaterLayer = 4;
constexpr int kDepthBits = 16;

float sgn(float a) { return a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f); }

// The fourth number makes the plane equation 0 at `point`. For the point (0, 2, 0) and the normal
// (0, 1, 0) the plane is (0, 1, 0, -2), and a point at height 5 gives 3, its distance.
Vector4 PlaneThrough(Vector3 point, Vector3 normal) {
  return {normal.x, normal.y, normal.z, -Vector3::Dot(normal, point)};
}

void UpdateCameraModes(const Camera& source, Camera& destination) {
  destination.clearFlags = source.clearFlags;
  destination.backgroundColor = source.backgroundColor;
  destination.farClipPlane = source.farClipPlane;
  destination.nearClipPlane = source.nearClipPlane;
  destination.orthographic = source.orthographic;
  destination.fieldOfView = source.fieldOfView;
  destination.SetAspect(source.aspect());
  destination.orthographicSize = source.orthographicSize;
}

}  // namespace

// Subtracts twice the distance along the normal, starting from the identity, so the normal must
// have length 1. The plane (0, 1, 0, -2) turns the y row into (0, -1, 0, 4), which takes height 5
// to -1, as far below 2 as it was above.
Matrix4x4 FlatMirror::CalculateReflectionMatrix(Vector4 plane) {
  const float p[] = {plane.x, plane.y, plane.z, plane.w};
  Matrix4x4 matrix;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) matrix(row, column) -= 2 * p[row] * p[column];
  }
  return matrix;
}

// Replaces the near plane by `clipPlane`, so that what lies behind the mirror is cut off. The new
// depth row plus the w row is a multiple of the plane, hence z = -w on it, the near limit where
// depth runs from -1 to 1. The factor sets the far limit: at `farCorner` w is 1, and z becomes 2 -
// 1 = 1.
Matrix4x4 FlatMirror::CalculateObliqueMatrix(Matrix4x4 projection, Vector4 clipPlane) {
  const Vector4 farCorner = projection.inverse() * Vector4{sgn(clipPlane.x), sgn(clipPlane.y), 1, 1};
  projection.SetRow(2, clipPlane * (2 / Vector4::Dot(clipPlane, farCorner)) - projection.GetRow(3));
  return projection;
}

void FlatMirror::WillRenderObject(Camera&) {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  // Drawing the reflection can bring up a mirror again, and the shared flag ends that recursion at
  // the first level.
  if (s_InsideRendering || !mirrorCamera || !renderer || !renderer->enabled() || !renderer->sharedMaterial()) return;

  Camera& source = *mirrorCamera;
  const int pixelLights = QualitySettings::pixelLightCount;
  const bool inverted = Graphics::invertCulling();
  s_InsideRendering = true;
  if (m_DisablePixelLights) QualitySettings::pixelLightCount = 0;
  // A reflection reverses the winding of triangles, so culling must be turned round too. It is
  // toggled from its present value, which may already be inverted.
  Graphics::SetInvertCulling(!inverted);
  Guarded([&] {
    RenderReflection(source, *CreateMirrorObjects(source));
    FeedMaterials(*renderer, source);
  });
  // These values are global, and without restoring them the rest of the frame would be drawn with
  // the mirror's culling and lights.
  Graphics::SetInvertCulling(inverted);
  QualitySettings::pixelLightCount = pixelLights;
  s_InsideRendering = false;
}

Ref<Camera> FlatMirror::CreateMirrorObjects(Camera& sourceCamera) {
  if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
    DestroyImmediate(m_ReflectionTexture);
    m_ReflectionTexture = New<RenderTexture>(m_TextureSize, m_TextureSize, kDepthBits);
    m_ReflectionTexture->SetName(fmt::format("__MirrorReflection{}", GetInstanceID()));
    m_OldReflectionTextureSize = m_TextureSize;
  }

  // A reference into the map: the lookup adds an empty entry for a new source, and the assignment
  // below fills it.
  Ref<Camera>& camera = m_ReflectionCameras[&sourceCamera];
  if (camera) return camera;
  const Ref<SceneObject> object =
      SceneObject::Create(fmt::format("Mirror Refl Camera id{} for {}", GetInstanceID(), sourceCamera.GetInstanceID()));
  object->transform().SetPosition(transform().position());
  object->transform().SetRotation(transform().rotation());
  object->AddComponent<SkyBox>();
  camera = object->AddComponent<Camera>();
  // Disabled, so that it draws only when `RenderReflection` asks for it.
  camera->SetEnabled(false);
  return camera;
}

void FlatMirror::RenderReflection(Camera& source, Camera& reflection) {
  const Vector3 position = transform().position(), normal = transform().up();
  const Matrix4x4 mirror = CalculateReflectionMatrix(PlaneThrough(position + normal * m_ClipPlaneOffset, normal));
  UpdateCameraModes(source, reflection);
  // Must come before the projection, because `CameraSpacePlane` reads this matrix back from
  // `reflection`.
  reflection.SetWorldToCameraMatrix(source.worldToCameraMatrix() * mirror);
  reflection.SetProjectionMatrix(
      CalculateObliqueMatrix(source.projectionMatrix(), CameraSpacePlane(reflection, position, normal, 1)));
  // The water layer is left out even when `m_ReflectLayers` contains it.
  reflection.cullingMask = m_ReflectLayers & ~Layers::Bit(kWaterLayer);
  reflection.targetTexture = m_ReflectionTexture;

  // The matrices decide the picture. The place is for what faces the camera that is drawing, such as particles.
  const Vector3 eye = source.transform().position(), angles = source.transform().eulerAngles();
  reflection.transform().SetPosition(mirror.MultiplyPoint3x4(eye));
  reflection.transform().SetEulerAngles({0, angles.y, angles.z});
  reflection.Render();
  reflection.transform().SetPosition(eye);
}

// Gives the mirror's plane as `camera` sees it, with the same offset as the reflection matrix, so
// that mirroring and clipping agree. The position is transformed as a point and the normal as a
// direction, which ignores translation. A `side` of -1 would keep the other half.
Vector4 FlatMirror::CameraSpacePlane(const Camera& camera, Vector3 position, Vector3 normal, float side) const {
  const Matrix4x4 view = camera.worldToCameraMatrix();
  return PlaneThrough(view.MultiplyPoint3x4(position + normal * m_ClipPlaneOffset),
                      view.MultiplyVector(normal).normalized() * side);
}

void FlatMirror::FeedMaterials(const Renderer& renderer, const Camera& source) {
  static const PropertyId kTexture = "_ReflectionTex", kProjection = "_ProjMatrix";
  const Vector3 half = Vector3::One() / 2;
  // Built without the scale rather than divided by it: a flat surface may well have a height of 0.
  const Matrix4x4 unscaled = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::One());
  // Read from right to left: from the object's space to the world, to the source camera's view and
  // to clip space. The last step halves and shifts, so that after the division by w the range -1
  // to 1 becomes 0 to 1, as texture coordinates need.
  const Matrix4x4 projection =
      Matrix4x4::TRS(half, {}, half) * source.projectionMatrix() * source.worldToCameraMatrix() * unscaled;

  // The list is fetched on first use and kept. Its entries may be null.
  if (!_materials) _materials = renderer.sharedMaterials();
  for (const Ref<Material>& material : *_materials) {
    if (!material) continue;
    if (material->HasProperty(kTexture)) material->SetTexture(kTexture, m_ReflectionTexture);
    material->SetMatrix(kProjection, projection);
  }
}

void FlatMirror::OnDisable() {
  DestroyImmediate(std::exchange(m_ReflectionTexture, nullptr));
  // The map is emptied before the loop, so no entry is left pointing at a destroyed camera.
  // Destroying the owner takes the sky box along with the camera.
  for (const auto& [source, camera] : std::exchange(m_ReflectionCameras, {})) {
    if (camera) DestroyImmediate(&camera->owner());
  }
}

void DescribeFlatMirror(reflect::Registry& types) {
  types.Class<FlatMirror, Component>("FlatMirror")
      .Stored("m_DisablePixelLights", &FlatMirror::m_DisablePixelLights)
      .Stored("m_TextureSize", &FlatMirror::m_TextureSize)
      .Stored("m_ClipPlaneOffset", &FlatMirror::m_ClipPlaneOffset)
      .Stored("m_ReflectLayers", &FlatMirror::m_ReflectLayers)
      .Stored("mirrorCamera", &FlatMirror::mirrorCamera);
}

}  // namespace kelt
