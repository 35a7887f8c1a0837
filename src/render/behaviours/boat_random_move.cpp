/*
 * Sways an object about its starting place and angle, both taken in Start; each frame is worked
 * out from these afresh, so no error builds up.
 */
#include "render/behaviours/boat_random_move.h"

#include <cmath>

#include "platform/base/time.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// In radians: the roll runs ahead of the rise.
constexpr float kRollPhase = 1.5f;

}  // namespace

void BoatRandomMove::Start() {
  const Vector3 position = transform().localPosition();
  orgX = position.x;
  orgY = position.y;
  orgZ = position.z;
  orgA = transform().localEulerAngles().z;
}

void BoatRandomMove::Update() {
  passedTime += Time::unscaledDeltaTime();
  const float phase = passedTime * waveSpeed;
  Vector3 offset = Vector3{moveDisX, moveDis, moveDisZ} * std::sin(phase);
  // With moveDisX 2 and moveLoopDisX 1, the prop jumps back to its start when the sine reaches
  // 0.5.
  if (moveLoopDisX > 0 && std::abs(offset.x) >= moveLoopDisX) {
    offset = {};
    passedTime = 0;
  }
  // The angles about x and y are read anew, so that other code may turn them.
  const Vector3 angles = transform().localEulerAngles();
  transform().SetLocalPosition(Vector3{orgX, orgY, orgZ} + offset);
  transform().SetLocalEulerAngles({angles.x, angles.y, orgA + moveAngle * std::sin(phase + kRollPhase)});
}

}  // namespace kelt
