/*
 * Starting a clip only records it and a start time; each Advance then moves the time, samples the
 * clip into a pose at full weight and writes that to the objects. Stop clears the clip and the
 * time but keeps the pose, so its rest values serve the next clip too.
 */
#include "platform/animation/clip_player.h"

#include <cmath>

#include "platform/animation/animation_clip.h"
#include "platform/animation/pose.h"
#include "platform/world/scene_object.h"

namespace kelt {

ClipPlayer::ClipPlayer() = default;
ClipPlayer::~ClipPlayer() = default;

bool ClipPlayer::Play() { return Begin(clip); }

bool ClipPlayer::Play(std::string_view name) {
  for (const Ref<AnimationClip>& candidate : clips) {
    if (candidate && candidate->name() == name) return Begin(candidate);
  }
  return clip && clip->name() == name && Begin(clip);
}

void ClipPlayer::Stop() {
  playing_ = nullptr;
  time_ = 0;
}

void ClipPlayer::Advance(float deltaTime) {
  if (!playing_) return;
  const double length = playing_->length();
  if (std::isfinite(deltaTime * speed)) time_ += deltaTime * speed;
  // Floor wraps backward play as well: with a length of 2, a time of -0.5 becomes -0.5 + 2 = 1.5.
  if (playing_->isLooping() && length > 0) time_ -= std::floor(time_ / length) * length;
  const bool finished = !playing_->isLooping() && (speed < 0 ? time_ <= 0 : time_ >= length);

  if (!pose_) pose_ = std::make_unique<Pose>(transform());
  pose_->Add(*playing_, time(), 1);
  // Stop comes before Apply, because writing values may run a hook that plays another clip, and a
  // later Stop would end that one.
  if (finished) Stop();
  pose_->Apply();
  if (finished && alive()) OnFinished();
}

void ClipPlayer::OnEnable() {
  if (playAutomatically && !isPlaying()) Play();
}

bool ClipPlayer::Begin(const Ref<AnimationClip>& wanted) {
  if (!wanted) return false;
  if (std::exchange(playing_, wanted) != wanted) time_ = speed < 0 ? wanted->length() : 0;
  return true;
}

}  // namespace kelt
