#pragma once

#include "platform/world/transform.h"

// The mathematics that cameras and projectors share.

namespace kelt {

/// From world space to that of an eye at the transform, which looks down -z. Scale has no effect.
inline Matrix4x4 ViewFrom(const Transform& eye) {
  return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS({}, Quaternion::Inverse(eye.rotation()), Vector3::One()) *
         Matrix4x4::Translate(-eye.position());
}

template <class Lens>
Matrix4x4 ProjectionOf(const Lens& lens, float aspect) {
  if (!lens.orthographic)
    return Matrix4x4::Perspective(lens.fieldOfView, aspect, lens.nearClipPlane, lens.farClipPlane);
  const float top = lens.orthographicSize, right = top * aspect;
  return Matrix4x4::Ortho(-right, right, -top, top, lens.nearClipPlane, lens.farClipPlane);
}

}  // namespace kelt
