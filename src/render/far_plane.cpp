/*
 * Turns points of a camera's far plane into world-space rays, one matrix row each.
 */
#include "render/far_plane.h"

#include <cmath>

#include "platform/gfx/cameras/camera.h"
#include "platform/world/scene_object.h"

namespace kelt {

Matrix4x4 RaysToFarPlane(const Camera& camera, std::initializer_list<Vector2> points) {
  const float halfHeight = std::tan(camera.fieldOfView * 0.5f * kDegToRad) * camera.farClipPlane;
  const float halfWidth = halfHeight * camera.aspect();
  Matrix4x4 rays;
  int row = 0;
  for (const Vector2 point : points) {
    // With a 90 degree field of view, aspect 1.5 and a far plane at 100, the point (1, -1) becomes
    // (150, -100, 100) before the camera's rotation.
    const Vector3 ray =
        camera.transform().TransformDirection({point.x * halfWidth, point.y * halfHeight, camera.farClipPlane});
    rays.SetRow(row++, {ray.x, ray.y, ray.z, 0});
  }
  return rays;
}

}  // namespace kelt
