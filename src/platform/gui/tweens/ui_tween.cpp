/*
 * Advances a progress from 0 to 1 or back on each update and hands its eased value to Apply.
 */
#include "platform/gui/tweens/ui_tween.h"

#include <algorithm>
#include <cmath>

#include "platform/base/time.h"

namespace kelt {
namespace {

float Eased(UiTween::Easing easing, float t) {
  switch (easing) {
    case UiTween::Easing::EaseIn:
      return t * t;
    case UiTween::Easing::EaseOut:
      return t * (2 - t);
    case UiTween::Easing::EaseInOut:
      return t * t * (3 - 2 * t);
    default:
      return t;
  }
}

}  // namespace

void UiTween::Play(bool forward) {
  forward_ = forward;
  SetEnabled(true);
}

// At 0 it plays forward even if it was last set to reverse; anywhere else it turns round.
void UiTween::Toggle() { Play(progress_ == 0 || !forward_); }

void UiTween::ResetToBeginning() {
  waited_ = 0;
  Sample(forward_ ? 0 : 1);
}

void UiTween::Sample(float progress) {
  progress_ = Clamp01(progress);
  Apply(Eased(easing, progress_));
}

void UiTween::Update() {
  // The frame that ends the delay spends its remainder moving: with 0.05 left to wait, a frame of
  // 0.1 moves for 0.05.
  const float waiting = Clamp(delay - waited_, 0.0f, Time::unscaledDeltaTime());
  waited_ += waiting;
  if (waited_ < delay) return;
  const float step = duration > 0 ? (Time::unscaledDeltaTime() - waiting) / duration : 1;
  // How far it has come in its own direction.
  float travelled = (forward_ ? progress_ : 1 - progress_) + step;
  const bool ended = travelled >= 1 && style == Style::Once;
  if (travelled >= 1 && !ended) {
    // Only an odd number of passes turns it: 1.2 turns and goes on at 0.2, while 2.3 turns twice
    // and keeps its direction.
    if (style == Style::PingPong && std::fmod(travelled, 2.0f) >= 1) forward_ = !forward_;
    travelled = std::fmod(travelled, 1.0f);
  }
  Sample(forward_ ? travelled : 1 - travelled);
  if (!ended) return;
  // State is settled before the event, so a handler may play the tween again.
  waited_ = 0;
  SetEnabled(false);
  onFinished();
}

}  // namespace kelt
