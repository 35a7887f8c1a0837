#pragma once

#include "platform/animation/clip_player.h"

namespace kelt {

class AnimatedEffect;

/// A component that wants to know when an animated effect on its own object, or below it, has ended.
class AnimatedEffectListener {
 public:
  virtual void OnEndAnimation(const Ref<AnimatedEffect>& effect) = 0;

 protected:
  ~AnimatedEffectListener() = default;
};

/// One moving piece of an effect: it plays its clip, and tells the listeners above it when that has ended.
class AnimatedEffect final : public ClipPlayer {
 public:
  /// Starts the clip again from its beginning.
  void Replay();
  bool isRunning() const { return isPlaying(); }

 private:
  void OnFinished() override;
};

}  // namespace kelt
