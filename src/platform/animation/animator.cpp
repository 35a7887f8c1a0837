/*
 * Moves a controller's states through time and blends their clips into one pose. `Advance` drives
 * it all: it moves the playing state and the one fading out, weighs them, applies the pose, then
 * checks whether the state has ended. `Play` and `CrossFade` only change what the next `Advance`
 * shows. Times are counted in clip lengths, so 1 is one full pass.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/pose.h"
#include "platform/base/log.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// A state without a clip still needs a length to measure its time and its fades by.
constexpr float kEmptyStateLength = 1;

// An empty name gives the first state. Null means no controller, no states or an unknown name, and
// callers have to handle it.
const AnimatorState* StateOf(const Ref<AnimatorController>& controller, std::string_view name) {
  if (!controller || controller->states().empty()) return nullptr;
  return name.empty() ? &controller->states().front() : controller->FindState(name);
}

}  // namespace

// Defined here because `Pose` is only forward-declared in the header, and destroying the
// `unique_ptr` needs the full type.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(Ref<AnimatorController> controller) {
  controller_ = std::move(controller);
  Restart();
}

void Animator::Play(std::string_view state, std::optional<float> normalizedTime) {
  if (!CheckState(state)) return;
  if (!normalizedTime && state == currentState()) return;
  const float time = normalizedTime.value_or(0);
  // `Restart` resets `current_` and ends any fade, so the new playback is assigned after it. A
  // time that is not finite becomes 0.
  Playback playback{std::string(state), std::isfinite(time) ? time : 0};
  Restart();
  current_ = std::move(playback);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration) {
  // The length is that of the state being left: 0.25 of a 2 second clip fades for 0.5 seconds. The
  // speed of the state is not counted.
  if (CheckState(state)) FadeTo(std::string(state), normalizedDuration * LengthOf(current_));
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->FindState(state); }

std::string Animator::currentState() const {
  const AnimatorState* state = StateOf(controller_, current_.state);
  return state ? state->name : std::string();
}

void Animator::Rebind() {
  if (pose_) pose_->ForgetLookups();
}

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  // An infinite or NaN step would spoil the stored times for good, so it counts as no step.
  const float seconds = std::isfinite(deltaTime * speed) ? deltaTime * speed : 0;
  Move(current_, seconds);
  if (previous_) Move(*previous_, seconds);
  // The absolute value lets a fade finish while a negative speed plays the clips backwards.
  fadeTime_ += std::abs(seconds);
  if (fadeTime_ >= fadeDuration_) {
    fadeDuration_ = 0;
    previous_.reset();
  }

  // At 0.2 seconds into a 0.5 second fade the new state weighs 0.4, and the old state or the kept
  // pose 0.6.
  const float weight = isFading() ? fadeTime_ / fadeDuration_ : 1;
  Blend(current_, weight);
  if (previous_) {
    Blend(*previous_, 1 - weight);
  } else if (isFading()) {
    pose().AddKept(1 - weight);
  }
  pose().Apply();
  // Comes after the pose is applied, so a state's last pose is shown before the next one takes
  // over.
  FollowExit();
}

void Animator::OnDisable() {
  if (!owner().activeInHierarchy()) Restart();
}

void Animator::Restart() {
  current_ = {};
  previous_.reset();
  fadeDuration_ = 0;
}

bool Animator::CheckState(std::string_view state) const {
  if (HasState(state)) return true;
  Log::Warning("The animator of \"{}\" has no state \"{}\"", name(), state);
  return false;
}

void Animator::FadeTo(std::string state, float seconds) {
  if (isFading()) {
    // Going on from the blend as it stands avoids a jump, however often fades interrupt each other.
    pose().Keep();
    previous_.reset();
  } else {
    previous_ = std::move(current_);
  }
  current_ = {std::move(state)};
  fadeDuration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  fadeTime_ = 0;
}

void Animator::Move(Playback& playback, float seconds) const {
  if (const AnimatorState* state = StateOf(controller_, playback.state)) {
    // Half a second at state speed 2 in a 4 second clip adds 0.25.
    playback.normalizedTime += static_cast<double>(seconds) * state->speed / LengthOf(playback);
  }
}

void Animator::FollowExit() {
  const AnimatorState* state = StateOf(controller_, current_.state);
  if (state && current_.normalizedTime >= 1 && HasState(state->next)) FadeTo(state->next, state->nextFade);
}

float Animator::LengthOf(const Playback& playback) const {
  const AnimatorState* state = StateOf(controller_, playback.state);
  const Ref<AnimationClip> clip = state ? controller_->ClipOf(*state) : nullptr;
  return clip && clip->length() > 0 ? clip->length() : kEmptyStateLength;
}

void Animator::Blend(const Playback& playback, float weight) {
  const AnimatorState* state = StateOf(controller_, playback.state);
  const Ref<AnimationClip> clip = state ? controller_->ClipOf(*state) : nullptr;
  if (!clip) return;
  const double time = playback.normalizedTime;
  // Looping keeps only the fraction: 2.5 plays at 0.5, and -0.25 at 0.75. Other clips get a time
  // past their end.
  pose().Add(*clip, static_cast<float>(clip->isLooping() ? time - std::floor(time) : time) * clip->length(), weight);
}

Pose& Animator::pose() {
  if (!pose_) pose_ = std::make_unique<Pose>(transform());
  return *pose_;
}

}  // namespace kelt
