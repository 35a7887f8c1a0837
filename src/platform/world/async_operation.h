#pragma once

#include <functional>
#include <vector>

namespace kelt {

/// Work that ends in a later frame. Held by shared_ptr; a task can `co_await` it. Main thread only.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  /// From 0 to 1.
  virtual float progress() const { return done_ ? 1.0f : 0.0f; }

  /// Among waiting operations of one kind, the highest goes first.
  int priority() const { return priority_; }
  virtual void SetPriority(int priority) { priority_ = priority; }

  /// Calls `action` when the operation ends, or at once when it has.
  void OnCompleted(std::function<void()> action);

 protected:
  /// Ends the operation. Only the first call counts.
  void Complete();

 private:
  std::vector<std::function<void()>> listeners_;
  int priority_ = 0;
  bool done_ = false;
};

}  // namespace kelt
