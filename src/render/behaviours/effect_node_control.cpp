#include "render/behaviours/effect_node_control.h"

#include <algorithm>

#include "platform/world/scene_object.h"

namespace kelt {

void EffectNodeControl::OnEndAnimation(const Ref<AnimatedEffect>&) {
  // A very short piece can end before the first frame of this component.
  if (_ncEffects.empty()) Start();
  const auto runs = [](const Ref<AnimatedEffect>& effect) { return effect && effect->isRunning(); };
  if (std::ranges::none_of(_ncEffects, runs)) owner().SetActive(false);
}

void EffectNodeControl::OnEnable() {
  for (const Ref<AnimatedEffect>& effect : _ncEffects) {
    if (effect) effect->Replay();
  }
}

void EffectNodeControl::Start() { _ncEffects = GetComponentsInChildren<AnimatedEffect>(); }

}  // namespace kelt
