/*
 * Restarts a clip and, at its end, tells listeners from the effect's own object up through its
 * ancestors.
 */
#include "platform/animation/animated_effect.h"

#include "platform/base/log.h"
#include "platform/world/scene_object.h"

namespace kelt {

void AnimatedEffect::Replay() {
  Stop();
  Play();
}

void AnimatedEffect::OnFinished() {
  // A listener may destroy the node, which ends the walk.
  for (Ref<Transform> node = &transform(); node; node = node ? node->parent() : nullptr) {
    node->owner().ForEachComponent<AnimatedEffectListener>(
        [this](AnimatedEffectListener& listener) { Guarded([&] { listener.OnEndAnimation(this); }); });
  }
}

}  // namespace kelt
