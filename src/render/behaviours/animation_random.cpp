/*
 * Holds the clip player and the animator found at or below the object, then lets both go after one
 * random delay.
 */
#include "render/behaviours/animation_random.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/base/random.h"
#include "platform/world/scene_object.h"

namespace kelt {

void AnimationRandom::Start() {
  m_animation = GetComponentInChildren<ClipPlayer>();
  if (m_animation) m_animation->Stop();
  animator = GetComponentInChildren<Animator>();
  if (animator) lastSpeed = std::exchange(animator->speed, 0);
  Invoke("startPlay", Random::shared().Range(RandomMin, RandomMax), [this] { startPlay(); });
}

void AnimationRandom::startPlay() {
  // Either may be missing, so an object with just one of them works too.
  if (m_animation) m_animation->Play();
  if (animator) animator->speed = 1;
}

}  // namespace kelt
