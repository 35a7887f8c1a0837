#pragma once

#include "platform/base/math/vector.h"
#include "platform/world/component.h"

namespace kelt {

class Animator;
class Camera;

/// Previews a role in a scene: a left click sends it there, the right button orbits the camera, and the wheel zooms.
/// Its animator needs the states "run" and "stand".
class RoleSceneTest final : public Component {
 public:
  /// The camera's turn about the vertical axis, and its pitch, in degrees.
  float LensRotation = -45;
  float angle = 35;
  /// The height of the orbit's centre above the role.
  float offsetY = 2;
  float distance = 12;
  float minDistance = 5;
  float maxDistance = 20;
  float scrollSpeed = 2;
  /// Degrees a second, for each pixel that the mouse moves in a frame.
  float rotationSpeed = 5;

 private:
  void Start() override;
  void Update() override;
  void AimAtClick();
  void Move();
  void Orbit();
  void PlaceCamera() const;

  Ref<Camera> camera;
  /// Where the role is going.
  Vector3 temPos;
  bool isMoving = false;
  Ref<Animator> animator;
  bool isRightMouseButtonDown = false;
  Vector3 lastMousePosition;
};

}  // namespace kelt
