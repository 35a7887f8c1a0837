/*
 * Moves an object along its local y at a steady rate, between two ends fixed at the first frame.
 */
#include "render/behaviours/ani_tran_pos_y.h"

#include "platform/base/random.h"
#include "platform/base/time.h"
#include "platform/world/scene_object.h"

namespace kelt {

void AniTranPosY::Start() {
  distance += Random::shared().Range(0.0f, randValue);
  IsUp = Random::shared().Value() < 0.5f;
  const Vector3 chuShiPos = transform().localPosition();
  zuiDaPosY = chuShiPos.y + distance;
  zuiXiaoPosY = chuShiPos.y - distance;
}

void AniTranPosY::Update() {
  Vector3 position = transform().localPosition();
  position.y += Time::deltaTime() * (IsUp ? -freq : freq);
  // From height 1 with distance 0.5, it turns at 1.5 and 0.5. It may pass an end by part of one
  // frame's step.
  IsUp = IsUp ? position.y > zuiXiaoPosY : position.y >= zuiDaPosY;
  transform().SetLocalPosition(position);
}

}  // namespace kelt
