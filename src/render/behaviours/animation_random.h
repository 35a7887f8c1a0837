#pragma once

#include "platform/world/component.h"

namespace kelt {

class Animator;
class ClipPlayer;

/// Starts its object's animation after a random delay, so that many copies do not move in step.
class AnimationRandom final : public Component {
 public:
  /// In scaled seconds.
  float RandomMin = 0.1f;
  float RandomMax = 0.8f;
  /// The speed that the animator had before it was held. It goes on at 1.
  float lastSpeed = 0;

 private:
  void Start() override;
  void startPlay();

  Ref<ClipPlayer> m_animation;
  Ref<Animator> animator;
};

}  // namespace kelt
