/*
 * Starts the tweens of one group and listens to each until none is running, then raises its own
 * event. If no tween matches, that event is not raised.
 */
#include "platform/gui/tweens/play_tween.h"

#include <algorithm>
#include <utility>

#include "platform/gui/tweens/ui_tween.h"

namespace kelt {

void PlayTween::Play(bool forward) {
  StopListening();
  const Ref<SceneObject> object = target ? target : Ref(&owner());
  object->SetActive(true);
  playing_ = includeChildren ? object->GetComponentsInChildren<UiTween>() : object->GetComponents<UiTween>();
  std::erase_if(playing_, [&](const Ref<UiTween>& tween) { return tween->group != group; });

  for (const Ref<UiTween>& tween : playing_) {
    // Two negatives play forward: a false `forward` with Direction::Reverse.
    direction == Direction::Toggle ? tween->Toggle() : tween->Play(forward == (direction == Direction::Forward));
    // This follows the choice of direction, which decides the end to jump to.
    if (resetOnPlay) tween->ResetToBeginning();
    tween->onFinished.Add(this, Bind(this, &PlayTween::OnTweenFinished));
  }
}

void PlayTween::OnTweenFinished() {
  // A tween disables itself before it reports, so the last one finds none enabled.
  if (std::ranges::any_of(playing_, [](const Ref<UiTween>& tween) { return tween && tween->enabled(); })) return;
  // The list is cleared before the event, so that a handler can call Play again without losing its
  // new tweens.
  StopListening();
  onFinished();
}

void PlayTween::StopListening() {
  for (const Ref<UiTween>& tween : std::exchange(playing_, {})) {
    if (tween) tween->onFinished.Remove(this);
  }
}

void PlayTween::OnClick() {
  if (enabled() && trigger == Trigger::Click) Play(true);
}

void PlayTween::OnPress(bool isPressed) {
  if (enabled() && trigger == Trigger::Press) Play(isPressed);
}

void PlayTween::OnHover(bool isOver) {
  if (enabled() && trigger == Trigger::Hover) Play(isOver);
}

void PlayTween::Start() {
  if (trigger != Trigger::Manual) Control::Start();
}

}  // namespace kelt
