#pragma once

#include "platform/base/math/color.h"
#include "platform/base/math/vector.h"

namespace kelt {

/// For a component that draws gizmos. It is called once a frame while the client behaves as the editor.
class GizmoHook {
 public:
  virtual void DrawGizmos() = 0;

 protected:
  ~GizmoHook() = default;
};

/// Shapes for developers, in world space, which the main camera draws over its picture. They do nothing unless the
/// client behaves as the editor.
class Gizmos {
 public:
  /// For this frame.
  static void DrawCube(Vector3 center, Vector3 size, Color color);
  static void DrawSphere(Vector3 center, float radius, Color color);
  /// For this frame and `duration` scaled seconds. With `depthTest`, nearer objects hide it.
  static void DrawLine(Vector3 from, Vector3 to, Color color, float duration = 0, bool depthTest = true);
};

}  // namespace kelt
