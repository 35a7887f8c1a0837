/*
 * Runs the life of a single tween. `Advance` adds time, turns it into a loop number and a share of
 * that loop, and has `Show` apply the eased value; the last step goes through `Complete`.
 * Callbacks may kill or change the tween at any point, so the state is tested again after each
 * one. Every ending passes through `Release`, which marks the tween killed and drops what it
 * holds.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/base/log.h"

namespace kelt {

Tween::Tween(Motion motion, float duration)
    : motion_(std::make_shared<const Motion>(std::move(motion))), duration_(duration > 0 ? duration : 0) {}

TweenPtr Tween::SetEase(Ease ease) {
  ease_ = ease;
  return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
  id_ = std::move(id);
  return shared_from_this();
}

TweenPtr Tween::SetTarget(Ref<Object> target) {
  if (IsActive()) target_ = std::move(target);
  return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
  // Zero loops would leave nothing to show, so it counts as one.
  loops_ = count == 0 ? 1 : count;
  loopType_ = type;
  return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> callback) {
  if (IsActive()) onUpdate_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnStepComplete(std::function<void()> callback) {
  if (IsActive()) onStepComplete_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
  if (IsActive()) onComplete_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
  return shared_from_this();
}

TweenPtr Tween::Play() {
  if (state_ == State::Paused) state_ = State::Playing;
  return shared_from_this();
}

void Tween::Kill(bool complete) {
  // The callbacks may hold the last reference.
  const TweenPtr self = shared_from_this();
  // An endless tween has no end to jump to, so it is released where it stands.
  if (!complete || endless() || !IsActive()) return Release();
  // A callback that asks for completion while `Complete` is already running is ignored; that call
  // releases the tween itself.
  if (state_ != State::Completing) Complete();
}

void Tween::Advance(float seconds) {
  if (!IsActive()) return Release();
  if (state_ != State::Playing) return;
  time_ += seconds;
  if (time_ < delay_) return;
  // Comes before the division below. A zero duration completes at once, whatever the loop count.
  if (duration_ == 0) return Complete();

  // With a delay of 1, a duration of 2 and a time of 6, the position is 2.5: loop 2, halfway
  // through.
  const double position = (time_ - delay_) / duration_;
  if (!endless() && position >= loops_) return Complete();
  const double loop = std::floor(position);
  if (!Show(loop, static_cast<float>(position - loop))) return;
  // A step from loop 0 into loop 2 notifies once. The end of the last loop is reported by
  // `Complete` instead.
  if (std::exchange(loopsDone_, loop) < loop) Notify(onStepComplete_);
}

void Tween::Complete() {
  state_ = State::Completing;
  // Shows the end of the last loop. With two yoyo loops that is loop 1, which runs backwards, so
  // the tween ends on its start value.
  if (!Show(loops_ - 1, 1)) return;
  Notify(onStepComplete_);
  // The tween is over by the time it says so: the callback may start its successor under the same id or target.
  const std::function<void()> onComplete = IsActive() ? std::move(onComplete_) : nullptr;
  Release();
  if (onComplete) Guarded(onComplete);
}

bool Tween::Show(double loop, float elapsed) {
  if (loopType_ == LoopType::Yoyo && std::fmod(loop, 2) == 1) elapsed = 1 - elapsed;
  const auto motion = motion_;
  const bool applied = Guarded([&] {
    // The first step shown runs `begin`, which is why a start value is read only after the delay.
    if (!std::exchange(begun_, true) && motion->begin) motion->begin();
    motion->apply(EvaluateEase(ease_, elapsed), elapsed);
  });
  if (applied) Notify(onUpdate_);
  if (!applied || !IsActive()) Release();
  return IsActive();
}

void Tween::Notify(const std::function<void()>& callback) {
  // A copy, since the callback may replace itself.
  if (callback && IsActive()) Guarded(std::function<void()>(callback));
}

// May run twice for one tween, which does no harm. Clearing the callbacks also lets go of any
// reference to the tween that they captured.
void Tween::Release() {
  state_ = State::Killed;
  motion_ = nullptr;
  onUpdate_ = onStepComplete_ = onComplete_ = nullptr;
  target_ = nullptr;
}

}  // namespace kelt
