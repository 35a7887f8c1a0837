/*
 * Searches the virtual `states()` in order, so the first of two equal names wins; the pointer
 * leads into that list.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

namespace kelt {

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  const std::vector<AnimatorState>& all = states();
  const auto found = std::ranges::find(all, name, &AnimatorState::name);
  return found == all.end() ? nullptr : &*found;
}

}  // namespace kelt
