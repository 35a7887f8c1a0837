/*
 * Keeps the pending asynchronous loads in one list and gives them turns each frame. Advance sorts
 * them by priority, calls each unfinished one's step within a time budget, and then drops those
 * that are done. A step may add further loads, which get their first turn in a later pass.
 */
#include "platform/world/content/load_queue.h"

#include <algorithm>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/base/time.h"

namespace kelt {
namespace {

struct Load {
  std::shared_ptr<AsyncOperation> operation;
  std::function<void()> advance;
};

// Allocated and never destroyed, so no destructor runs at exit; Clear empties it.
auto& loads = *new std::vector<Load>;

double SecondsPerFrame() {
  // Seconds, indexed by the priority's numeric value, which must therefore stay within 0 to 3.
  constexpr double kByPriority[] = {0.002, 0.004, 0.010, 0.050};
  return kByPriority[static_cast<int>(Application::backgroundLoadingPriority())];
}

}  // namespace

void LoadQueue::Add(std::shared_ptr<AsyncOperation> operation, std::function<void()> advance) {
  loads.push_back({std::move(operation), std::move(advance)});
}

void LoadQueue::Advance() {
  if (loads.empty()) return;
  // Higher priorities come first, and the stable sort keeps equal ones in the order they were
  // added.
  std::ranges::stable_sort(loads, std::greater(), [](const Load& load) { return load.operation->priority(); });
  const double deadline = Time::realtimeSinceStartup() + SecondsPerFrame();
  // The count is fixed up front and the load is copied, because a step may call Add, which can
  // reallocate the vector.
  for (size_t i = 0, count = loads.size(); i < count; ++i) {
    const Load load = loads[i];
    if (!load.operation->isDone()) Guarded(load.advance);
    // Time is checked only after a load that is done, so one that is merely waiting does not end
    // the pass for those behind it.
    if (load.operation->isDone() && Time::realtimeSinceStartup() > deadline) break;
  }
  // Finished loads are removed only after the loop, so its indices stay valid.
  std::erase_if(loads, [](const Load& load) { return load.operation->isDone(); });
}

void LoadQueue::Clear() { loads.clear(); }

}  // namespace kelt
