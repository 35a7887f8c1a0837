/*
 * Keeps started coroutines and delayed calls in two global lists and moves them forward at two
 * points of the frame. Start runs a task's first step at once. Each co_await in it goes through
 * await_transform, which notes in the RunningTask what it waits for, and a later ResumeEach checks
 * that note and lets Resume continue. Stop only marks a task that is executing, and its coroutine
 * is then freed when control is back in Resume or ConditionHolds.
 */
#include "platform/world/task_scheduler.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/time.h"

namespace kelt {

// The root owns the outermost coroutine, while current and entered are plain handles that end with
// it. A task that has run to its end is marked stopped too.
struct RunningTask {
  enum class Wait { Frame, EndOfFrame, Condition };

  Task root;
  /// The innermost of the nested coroutines.
  Task::Handle current;
  /// Set by a coroutine that suspends in order to run an inner one.
  Task::Handle entered;
  Component* owner = nullptr;
  std::string name;

  Wait wait = Wait::Frame;
  // The frame in which the wait began. RunAfterUpdate passes over the task during that frame.
  int frame = 0;
  std::function<bool()> condition;
  // True while the coroutine or its condition is on the stack, when neither may be destroyed.
  bool executing = false;
  bool stopped = false;
};

namespace {

struct DelayedCall {
  // Null once the call is cancelled or used up. MakeDelayedCalls erases such entries on its next
  // run.
  const Component* owner;
  std::string name;
  float time;
  float interval;
  std::function<void()> action;

  // An empty name matches any call of the component.
  bool Matches(const Component& component, std::string_view wanted) const {
    return owner == &component && (wanted.empty() || name == wanted);
  }
};

// Never torn down: a coroutine's locals may refer to any other static.
auto& tasks = *new std::vector<std::shared_ptr<RunningTask>>;
// Entries are held by pointer, so a call keeps its address when its action adds others and the
// vector grows.
auto& delayedCalls = *new std::vector<std::shared_ptr<DelayedCall>>;

Task::Pause WaitFor(RunningTask& task, RunningTask::Wait wait, std::function<bool()> condition = nullptr) {
  task.wait = wait;
  task.frame = Time::frameCount();
  task.condition = std::move(condition);
  return {};
}

// The first test runs inside the coroutine, so an exception surfaces at its co_await. One thrown
// on a later frame ends the task in ConditionHolds.
Task::Pause WaitUntil(RunningTask& task, std::function<bool()> condition) {
  if (condition()) return {.ready = true};
  return WaitFor(task, RunningTask::Wait::Condition, std::move(condition));
}

void Release(RunningTask& task) {
  task.condition = nullptr;
  task.root = {};
}

// Runs the task to its next wait. Entering and leaving inner tasks happens in this loop rather than by one coroutine
// resuming another, so the stack stays flat however they nest.
void Resume(RunningTask& task) {
  task.executing = true;
  while (!task.stopped) {
    task.current.resume();
    if (task.entered) {
      // The inner coroutine was suspended at its start, and the next round of the loop runs its
      // first step.
      task.current = std::exchange(task.entered, nullptr);
    } else if (!task.current.done()) {
      break;
    } else if (const Task::Handle outer = task.current.promise().outer) {
      // The outer coroutine goes on in Nested::await_resume, which rethrows an error of the inner
      // one there.
      task.current = outer;
    } else {
      if (const std::exception_ptr error = task.current.promise().error)
        Guarded([&] { std::rethrow_exception(error); });
      // This ends the loop. The coroutine is not freed yet, because executing is still true.
      TaskScheduler::Stop(task);
    }
  }
  task.executing = false;
  if (task.stopped) Release(task);
}

bool ConditionHolds(RunningTask& task) {
  bool holds = false;
  task.executing = true;
  if (!Guarded([&] { holds = task.condition(); })) TaskScheduler::Stop(task);
  task.executing = false;
  if (task.stopped) Release(task);
  // A condition may stop its own task, whose coroutine is gone by now, so true would make
  // ResumeEach resume a freed one.
  return holds && !task.stopped;
}

template <class IsDue>
void ResumeEach(IsDue isDue) {
  std::erase_if(tasks, [](const auto& task) { return task->stopped; });
  // The count is taken first: a task started during the pass has already run its first step in
  // Start and waits for a later pass.
  for (size_t i = 0, count = tasks.size(); i < count; ++i) {
    RunningTask& task = *tasks[i];
    if (!task.stopped && isDue(task)) Resume(task);
  }
}

void MakeDelayedCalls() {
  std::erase_if(delayedCalls, [](const auto& call) { return !call->owner; });
  for (size_t i = 0, count = delayedCalls.size(); i < count; ++i) {
    DelayedCall& call = *delayedCalls[i];
    if (!call.owner || call.time > Time::time()) continue;
    // A repeating call keeps its rhythm, but does not try to catch up on a long frame.
    call.time = std::max(call.time + call.interval, Time::time());
    // The owner is cleared before the action runs, so HasDelayedCall no longer counts this call
    // and the action can add it anew.
    if (call.interval <= 0) call.owner = nullptr;
    Guarded(call.action);
  }
}

}  // namespace

Task::Pause Task::promise_type::await_transform(NextFrame) { return WaitFor(*task, RunningTask::Wait::Frame); }

Task::Pause Task::promise_type::await_transform(EndOfFrame) { return WaitFor(*task, RunningTask::Wait::EndOfFrame); }

Task::Pause Task::promise_type::await_transform(Seconds seconds) {
  // WaitFor skips the immediate test, so even a duration of 0 suspends the task.
  return WaitFor(*task, RunningTask::Wait::Condition,
                 [end = Time::time() + seconds.duration] { return Time::time() >= end; });
}

Task::Pause Task::promise_type::await_transform(RealSeconds seconds) {
  const double end = Time::realtimeSinceStartup() + seconds.duration;
  return WaitFor(*task, RunningTask::Wait::Condition, [end] { return Time::realtimeSinceStartup() >= end; });
}

Task::Pause Task::promise_type::await_transform(const Until& until) { return WaitUntil(*task, until.condition); }

Task::Pause Task::promise_type::await_transform(const TaskHandle& other) {
  return WaitUntil(*task, [other] { return !other.running(); });
}

Task::Pause Task::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& operation) {
  // A null operation counts as done. The lambda shares ownership, which keeps the operation alive
  // during the wait.
  return WaitUntil(*task, [operation] { return !operation || operation->isDone(); });
}

// The inner coroutine is not resumed here but left to the loop in Resume. It shares the
// RunningTask, so its own waits are noted in the same place.
void Task::Nested::await_suspend(Handle outer) const noexcept {
  inner.promise().outer = outer;
  inner.promise().task = outer.promise().task;
  outer.promise().task->entered = inner;
}

void Task::Nested::await_resume() const {
  if (inner && inner.promise().error) std::rethrow_exception(inner.promise().error);
}

bool TaskHandle::running() const {
  const auto task = task_.lock();
  return task && !task->stopped;
}

void TaskHandle::Stop() const {
  if (const auto task = task_.lock()) TaskScheduler::Stop(*task);
}

TaskHandle StartDetachedTask(Task task) { return TaskScheduler::Start(nullptr, std::move(task), {}); }

TaskHandle TaskScheduler::Start(Component* owner, Task task, std::string name) {
  if (!task) return {};
  const auto running = std::make_shared<RunningTask>();
  running->current = task.handle();
  // Must be set before the first step, since await_transform dereferences it.
  running->current.promise().task = running.get();
  running->root = std::move(task);
  running->owner = owner;
  running->name = std::move(name);
  // The task is listed before it runs, so its first step can already stop it through the owner.
  tasks.push_back(running);
  if (owner) owner->tasks_.push_back(running);
  Resume(*running);
  return TaskHandle(running);
}

void TaskScheduler::Stop(RunningTask& task) {
  if (std::exchange(task.stopped, true)) return;
  if (task.owner) std::erase_if(task.owner->tasks_, [&](const auto& own) { return own.get() == &task; });
  if (!task.executing) Release(task);
}

void TaskScheduler::StopNamed(Component& owner, std::string_view name) {
  // Stop erases from owner.tasks_, so the loop needs a copy.
  for (const auto& task : std::vector(owner.tasks_)) {
    if (task->name == name) Stop(*task);
  }
}

void TaskScheduler::StopAll(Component& owner) {
  for (const auto& task : std::exchange(owner.tasks_, {})) Stop(*task);
}

void TaskScheduler::StopEverything() {
  for (const auto& task : std::exchange(tasks, {})) Stop(*task);
  delayedCalls.clear();
}

void TaskScheduler::AddDelayedCall(Component& owner, std::string name, float delay, float interval,
                                   std::function<void()> action) {
  if (!action || owner.dying()) return;
  // Lets CancelDelayedCalls skip the search for components that never made a call.
  owner.madeDelayedCalls_ = true;
  delayedCalls.emplace_back(
      new DelayedCall{&owner, std::move(name), Time::time() + delay, interval, std::move(action)});
}

void TaskScheduler::CancelDelayedCalls(const Component& owner, std::string_view name) {
  if (!owner.madeDelayedCalls_) return;
  for (const auto& call : delayedCalls) {
    // Entries are marked rather than erased, because an action may cancel calls while
    // MakeDelayedCalls walks the list.
    if (call->Matches(owner, name)) call->owner = nullptr;
  }
}

bool TaskScheduler::HasDelayedCall(const Component& owner, std::string_view name) {
  return std::ranges::any_of(delayedCalls, [&](const auto& call) { return call->Matches(owner, name); });
}

void TaskScheduler::RunAfterUpdate() {
  MakeDelayedCalls();
  ResumeEach([](RunningTask& task) {
    // A wait begun in frame 10 is passed over in frame 10 and looked at from frame 11 on.
    if (task.wait == RunningTask::Wait::EndOfFrame || task.frame == Time::frameCount()) return false;
    return task.wait == RunningTask::Wait::Frame || ConditionHolds(task);
  });
}

void TaskScheduler::RunAtEndOfFrame() {
  // The frame is not compared, so a wait begun earlier in this frame ends in it. A task that waits
  // here again is not visited twice in one pass.
  ResumeEach([](const RunningTask& task) { return task.wait == RunningTask::Wait::EndOfFrame; });
}

}  // namespace kelt
