/*
 * Moves a role to the clicked point and keeps a camera in orbit around it. Each frame handles the
 * click, the run, the orbit and the zoom, and places the camera last, so that it uses the role's
 * new position and the new angles. `temPos` and `isMoving` carry a run from frame to frame.
 */
#include "tools/debug/role_scene_test.h"

#include "platform/animation/animator.h"
#include "platform/base/time.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gui/input/input.h"
#include "platform/physics/physics.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr float kFieldOfView = 40;
constexpr float kClickRange = 100;
constexpr float kShortestRun = 0.1f;
constexpr float kArrivalDistance = 1;
constexpr float kRunSpeed = 15;

}  // namespace

void RoleSceneTest::Start() {
  animator = GetComponent<Animator>();
  camera = FindObjectOfType<Camera>();
  // A scene without a camera gets one, so the preview works there too.
  if (!camera) camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
  camera->fieldOfView = kFieldOfView;
  PlaceCamera();
}

void RoleSceneTest::Update() {
  if (!camera) return;
  if (Input::GetMouseButtonDown(kLeftButton)) AimAtClick();
  Move();
  Orbit();
  // Scrolling up brings the camera nearer: an axis value of 0.1 takes a distance of 12 to 11.8.
  distance = Clamp(distance - Input::GetAxis("Mouse ScrollWheel") * scrollSpeed, minDistance, maxDistance);
  PlaceCamera();
}

void RoleSceneTest::AimAtClick() {
  const auto hit = Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), kClickRange);
  // A click that hits nothing within range leaves the current run alone.
  if (!hit) return;
  temPos = hit->point;
  if (Vector3::Distance(transform().localPosition(), temPos) <= kShortestRun) return;
  isMoving = true;
  if (animator) animator->Play("run");
  transform().LookAt(temPos);
}

void RoleSceneTest::Move() {
  const Vector3 position = transform().localPosition();
  // The run ends within 1 of the target and not on it.
  if (Vector3::Distance(position, temPos) <= kArrivalDistance) {
    isMoving = false;
    if (animator) animator->Play("stand");
  }
  // At 60 frames a second this is a step of 15 / 60 = 0.25.
  if (isMoving) transform().SetLocalPosition(Vector3::MoveTowards(position, temPos, Time::deltaTime() * kRunSpeed));
}

void RoleSceneTest::Orbit() {
  const Vector3 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(kRightButton)) {
    isRightMouseButtonDown = true;
    // Starting from the press itself makes the first turn zero, so the view does not jump.
    lastMousePosition = mouse;
  }
  if (Input::GetMouseButtonUp(kRightButton)) isRightMouseButtonDown = false;
  if (!isRightMouseButtonDown) return;
  // Ten pixels in a frame of 0.02 seconds turn the camera by 10 * 5 * 0.02 = 1 degree.
  const Vector3 turn = (mouse - lastMousePosition) * (rotationSpeed * Time::deltaTime());
  angle += turn.y;
  LensRotation += turn.x;
  lastMousePosition = mouse;
}

void RoleSceneTest::PlaceCamera() const {
  Transform& lens = camera->transform();
  // Starts from the orbit's centre each time, so the step back does not add up. The rotation must
  // come before that step, which runs along the camera's own axis.
  lens.SetPosition(transform().position() + Vector3{0, offsetY, 0});
  lens.SetEulerAngles({angle, LensRotation, 0});
  lens.Translate({0, 0, -distance});
}

}  // namespace kelt
