#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/animated.h"
#include "platform/world/component.h"

namespace kelt {

class AnimationClip;
class AnimatorController;
class Pose;

/// Plays the states of a controller on its object's tree. It has one layer. Deactivating the object resets it to the
/// first state; disabling only the component freezes it.
class Animator final : public Component, public Animated {
 public:
  Animator();
  ~Animator() override;

  const Ref<AnimatorController>& controller() const { return controller_; }
  /// Starts over in the controller's first state.
  void SetController(Ref<AnimatorController> controller);

  float speed = 1;

  /// Jumps to a state. Without a time, a state that is playing already goes on and any other starts at 0. The pose
  /// follows at the next `Advance`. An unknown state is a logged warning.
  void Play(std::string_view state, std::optional<float> normalizedTime = std::nullopt);
  /// Fades to the start of a state, over a share of the length of the state that is playing.
  void CrossFade(std::string_view state, float normalizedDuration);
  /// `Advance(0)` shows a new state's pose at once.
  void Advance(float deltaTime) override;
  bool HasState(std::string_view state) const;

  /// The state asked for last, also while it is still fading in. Empty without a controller.
  std::string currentState() const;
  /// How often that state's clip has played: 2.5 is halfway through the third time.
  float normalizedTime() const { return static_cast<float>(current_.normalizedTime); }
  bool isFading() const { return fadeDuration_ > 0; }

  /// Looks up the animated objects again, for a tree that has changed.
  void Rebind();

 private:
  struct Playback {
    /// Empty stands for the controller's first state.
    std::string state;
    double normalizedTime = 0;
  };

  void OnDisable() override;
  void Restart();
  bool CheckState(std::string_view state) const;
  void FadeTo(std::string state, float seconds);
  void Move(Playback& playback, float seconds) const;
  void FollowExit();
  float LengthOf(const Playback& playback) const;
  void Blend(const Playback& playback, float weight);
  Pose& pose();

  Ref<AnimatorController> controller_;
  std::unique_ptr<Pose> pose_;
  Playback current_;
  /// What fades out; none when that is a pose kept from an interrupted fade.
  std::optional<Playback> previous_;
  float fadeDuration_ = 0;
  float fadeTime_ = 0;
};

}  // namespace kelt
