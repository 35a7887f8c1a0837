#pragma once

#include <string>
#include <string_view>

#include "platform/world/component.h"
#include "platform/world/task.h"

namespace kelt {

/// Resumes the waiting tasks and makes the delayed calls. For the world's own use.
class TaskScheduler {
 public:
  /// `owner` may be null.
  static TaskHandle Start(Component* owner, Task task, std::string name);
  static void Stop(RunningTask& task);
  static void StopNamed(Component& owner, std::string_view name);
  static void StopAll(Component& owner);
  static void StopEverything();

  /// An interval of 0 makes a single call.
  static void AddDelayedCall(Component& owner, std::string name, float delay, float interval,
                             std::function<void()> action);
  static void CancelDelayedCalls(const Component& owner, std::string_view name);
  static bool HasDelayedCall(const Component& owner, std::string_view name);

  static void RunAfterUpdate();
  static void RunAtEndOfFrame();
};

}  // namespace kelt
