#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animated.h"
#include "platform/world/component.h"

namespace kelt {

class AnimationClip;
class Pose;

/// Plays one clip at a time on its object's tree, with no controller and no fades.
class ClipPlayer : public Component, public Animated {
 public:
  ClipPlayer();
  ~ClipPlayer() override;

  /// The clip of `Play()`, and further ones to play by name.
  Ref<AnimationClip> clip;
  std::vector<Ref<AnimationClip>> clips;
  /// Whether `clip` starts whenever the player is enabled.
  bool playAutomatically = true;
  float speed = 1;

  /// A clip that is playing already goes on. False when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  /// Leaves the objects as they are.
  void Stop();
  bool isPlaying() const { return static_cast<bool>(playing_); }
  /// Seconds into the clip.
  float time() const { return static_cast<float>(time_); }

  void Advance(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  /// A clip that does not loop has shown its last pose.
  virtual void OnFinished() {}

 private:
  bool Begin(const Ref<AnimationClip>& wanted);

  Ref<AnimationClip> playing_;
  std::unique_ptr<Pose> pose_;
  double time_ = 0;
};

}  // namespace kelt
