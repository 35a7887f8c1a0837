#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/reflect/object.h"
#include "platform/tween/ease.h"

namespace kelt {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo };

/// One running animation of one value, made by Tweens. It takes its first step in the next animation phase and is
/// killed when it completes, when its target is destroyed, or when applying its value throws.
///
/// It runs whether or not anybody holds it. A killed tween has let go of its callbacks and ignores every call.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  /// What a tween does to its value.
  struct Motion {
    /// Runs once, after the delay, to read the start value. Optional.
    std::function<void()> begin;
    /// Takes the eased share of the way, and the plain share of the time.
    std::function<void(float eased, float elapsed)> apply;
  };

  Tween(Motion motion, float duration);

  // Settings. Each returns the tween, so that they can be chained; a callback replaces the earlier one of its kind.

  /// `Ease::OutQuad` by default.
  TweenPtr SetEase(Ease ease);
  TweenPtr SetId(std::string id);
  /// The object whose destruction ends the tween, and by which `Tweens::Kill` finds it.
  TweenPtr SetTarget(Ref<Object> target);
  TweenPtr SetDelay(float seconds);
  /// A negative count never ends.
  TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
  /// Whether to ignore the time scale.
  TweenPtr SetUpdate(bool unscaled);
  /// After every step.
  TweenPtr OnUpdate(std::function<void()> callback);
  /// At the end of each loop; once for a step that passes several.
  TweenPtr OnStepComplete(std::function<void()> callback);
  TweenPtr OnComplete(std::function<void()> callback);

  TweenPtr Pause();
  TweenPtr Play();
  /// With `complete`, a tween that has an end first jumps there and runs its callbacks.
  void Kill(bool complete = false);

  /// Not killed.
  bool IsActive() const { return state_ != State::Killed && !TargetIsGone(); }
  bool IsPlaying() const { return state_ == State::Playing && !TargetIsGone(); }

 private:
  friend class Tweens;

  enum class State { Playing, Paused, Completing, Killed };

  bool TargetIsGone() const { return target_.lifeline() && !target_; }
  bool endless() const { return loops_ < 0; }
  void Advance(float seconds);
  void Complete();
  /// Applies the value at a position in a loop. False when that has killed the tween.
  bool Show(double loop, float elapsed);
  void Notify(const std::function<void()>& callback);
  void Release();

  /// Shared, so that a step keeps it while a callback kills the tween.
  std::shared_ptr<const Motion> motion_;
  std::function<void()> onUpdate_;
  std::function<void()> onStepComplete_;
  std::function<void()> onComplete_;
  Ref<Object> target_;
  std::string id_;
  double time_ = 0;
  double loopsDone_ = 0;
  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  State state_ = State::Playing;
  bool unscaled_ = false;
  bool begun_ = false;
};

}  // namespace kelt
