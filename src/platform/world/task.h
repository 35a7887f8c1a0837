#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/world/async_operation.h"

namespace kelt {

struct RunningTask;

/// A started task, for stopping it or waiting for it. Dropping the handle leaves the task running.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<RunningTask> task) : task_(std::move(task)) {}

  bool running() const;
  /// A task may stop itself; it then ends at its next wait.
  void Stop() const;

 private:
  std::weak_ptr<RunningTask> task_;
};

// What a task can `co_await`, besides another Task (which runs inside it), a TaskHandle and an AsyncOperation.

/// Resumes in the next frame, after the updates.
struct NextFrame {};
/// Resumes when the frame has been drawn; from that point itself, when the next one has.
struct EndOfFrame {};
/// Scaled time. Always waits at least until the next frame.
struct Seconds {
  float duration;
};
struct RealSeconds {
  float duration;
};
/// Tests the condition at once and then every frame. Write `co_await Until([&] { ... })`.
class Until {
 public:
  explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
  std::function<bool()> condition;
};

/// Work across frames, written as a coroutine. Calling the function only makes the task: `Component::StartTask` runs
/// its first step, and it then lives until it returns, is stopped, or its component is destroyed or deactivated. An
/// exception is logged and ends the task.
///
/// Take parameters by value, and do not make a capturing lambda a coroutine: references and captures end with the call.
class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Pause {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  /// Runs an inner task to its end, and passes its exception on.
  struct Nested {
    Handle inner;
    bool await_ready() const noexcept { return !inner; }
    void await_suspend(Handle outer) const noexcept;
    void await_resume() const;
  };

  struct promise_type {
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Pause await_transform(NextFrame);
    Pause await_transform(EndOfFrame);
    Pause await_transform(Seconds seconds);
    Pause await_transform(RealSeconds seconds);
    Pause await_transform(const Until& until);
    Pause await_transform(const TaskHandle& other);
    Pause await_transform(const std::shared_ptr<AsyncOperation>& operation);
    Nested await_transform(const Task& inner) { return {inner.handle_}; }

    RunningTask* task = nullptr;
    Handle outer;
    std::exception_ptr error;
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Task& operator=(Task other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Task() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }

 private:
  explicit Task(Handle handle) : handle_(handle) {}

  Handle handle_;
};

/// Starts a task that belongs to no component.
TaskHandle StartDetachedTask(Task task);

}  // namespace kelt
