#pragma once

#include <map>

#include "platform/animation/animator_controller.h"

namespace kelt {

/// Another controller's states with some of their clips replaced. A slot is named after a state, or after the clip that
/// the base controller gives a state. Animators follow a change at their next update.
class OverrideController final : public AnimatorController {
 public:
  const Ref<AnimatorController>& baseController() const { return base_; }
  /// Throws for a controller that is based on this one.
  void SetBaseController(Ref<AnimatorController> base);

  /// The slot's own clip, else the base controller's. Empty for an unknown slot.
  Ref<AnimationClip> GetClip(std::string_view slot) const;
  /// A null clip lets the base clip play again. Throws for an unknown slot.
  void SetClip(std::string_view slot, Ref<AnimationClip> clip);

  const std::vector<AnimatorState>& states() const override;
  Ref<AnimationClip> ClipOf(const AnimatorState& state) const override;

 private:
  const AnimatorState* FindSlot(std::string_view slot) const;
  Ref<AnimationClip> Override(std::string_view slot) const;
  void Dispose() override;

  Ref<AnimatorController> base_;
  std::map<std::string, Ref<AnimationClip>, std::less<>> clips_;
};

}  // namespace kelt
