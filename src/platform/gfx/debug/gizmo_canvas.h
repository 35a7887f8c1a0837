#pragma once

namespace kelt {

class Camera;

/// The frame's side of Gizmos.
class GizmoCanvas {
 public:
  /// Starts to watch for components with a GizmoHook.
  static void Install();
  /// Before the cameras: lets those components draw.
  static void CallHooks();
  /// Draws to the active target, if this is the main camera.
  static void DrawFor(const Camera& camera);
  /// After the cameras: forgets the shapes whose time is over.
  static void Expire();
};

}  // namespace kelt
