/*
 * Presents a base controller's states while swapping in other clips by slot name. Nothing is
 * copied from the base: states and clips are looked up through base_ at each call. As a base may
 * itself be an override controller, ClipOf passes down the chain until a controller supplies a
 * clip.
 */
#include "platform/animation/override_controller.h"

#include "platform/animation/animation_clip.h"
#include "platform/base/error.h"

namespace kelt {

void OverrideController::SetBaseController(Ref<AnimatorController> base) {
  // Follows the new base's own chain of bases. A cycle would make states() and ClipOf() recurse
  // without end, so it is refused before base_ changes.
  for (auto link = base.As<OverrideController>(); link; link = link->base_.As<OverrideController>()) {
    if (link == this) Fail("The override controller \"{}\" cannot be based on itself", name());
  }
  base_ = std::move(base);
}

Ref<AnimationClip> OverrideController::GetClip(std::string_view slot) const {
  const AnimatorState* state = FindSlot(slot);
  return state ? ClipOf(*state) : nullptr;
}

void OverrideController::SetClip(std::string_view slot, Ref<AnimationClip> clip) {
  if (!FindSlot(slot)) Fail("The override controller \"{}\" has no slot \"{}\"", name(), slot);
  clips_.insert_or_assign(std::string(slot), std::move(clip));
}

const std::vector<AnimatorState>& OverrideController::states() const {
  static const std::vector<AnimatorState> kNone;
  return base_ ? base_->states() : kNone;
}

Ref<AnimationClip> OverrideController::ClipOf(const AnimatorState& state) const {
  // An override under the state's name wins over one under the name of its clip. A null entry
  // falls through just like a missing one.
  if (Ref<AnimationClip> clip = Override(state.name)) return clip;
  if (Ref<AnimationClip> clip = state.clip ? Override(state.clip->name()) : nullptr) return clip;
  return base_ ? base_->ClipOf(state) : nullptr;
}

const AnimatorState* OverrideController::FindSlot(std::string_view slot) const {
  if (const AnimatorState* state = FindState(slot)) return state;
  for (const AnimatorState& state : states()) {
    if (state.clip && state.clip->name() == slot) return &state;
  }
  return nullptr;
}

Ref<AnimationClip> OverrideController::Override(std::string_view slot) const {
  const auto found = clips_.find(slot);
  return found == clips_.end() ? nullptr : found->second;
}

void OverrideController::Dispose() {
  base_ = nullptr;
  clips_.clear();
}

}  // namespace kelt
