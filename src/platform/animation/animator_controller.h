#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/world/content/asset.h"

namespace kelt {

class AnimationClip;

struct AnimatorState {
  std::string name;
  /// May be left out, for an override controller to fill in.
  Ref<AnimationClip> clip;
  float speed = 1;
  /// The state that follows when the clip has played once, and the seconds of the fade to it. Without one, the clip
  /// loops or holds its last pose.
  std::string next;
  float nextFade = 0;
};

/// The named states that an Animator plays.
class AnimatorController : public Asset {
 public:
  /// An animator starts in the first.
  virtual const std::vector<AnimatorState>& states() const { return states_; }
  void SetStates(std::vector<AnimatorState> states) { states_ = std::move(states); }

  /// Null for an unknown name.
  const AnimatorState* FindState(std::string_view name) const;
  /// The clip that one of `states()` plays.
  virtual Ref<AnimationClip> ClipOf(const AnimatorState& state) const { return state.clip; }

 private:
  std::vector<AnimatorState> states_;
};

}  // namespace kelt
