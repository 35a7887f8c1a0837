#pragma once

#include <vector>

#include "platform/animation/animated_effect.h"

namespace kelt {

/// Replays the animated effects below its object each time that is shown, and hides it when they have all ended.
class EffectNodeControl final : public Component, public AnimatedEffectListener {
 public:
  void OnEndAnimation(const Ref<AnimatedEffect>& effect) override;

 private:
  void OnEnable() override;
  void Start() override;

  std::vector<Ref<AnimatedEffect>> _ncEffects;
};

}  // namespace kelt
