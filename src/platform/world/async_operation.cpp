/*
 * Keeps the actions that wait for an operation and runs them once when it ends.
 */
#include "platform/world/async_operation.h"

#include <utility>

#include "platform/base/log.h"

namespace kelt {

void AsyncOperation::OnCompleted(std::function<void()> action) {
  if (!action) return;
  if (done_) return action();
  listeners_.push_back(std::move(action));
}

void AsyncOperation::Complete() {
  if (std::exchange(done_, true)) return;
  // The list is moved out first and `done_` is already true, so a listener that adds another has
  // it called at once and does not disturb this loop.
  for (const auto& listener : std::exchange(listeners_, {})) Guarded(listener);
}

}  // namespace kelt
