#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "app/engine.h"
#include "platform/base/error.h"
#include "platform/script/binding_log.h"

namespace kelt {
namespace {

struct WorkQueue {
  std::mutex mutex;
  std::deque<Task> tasks;
};

// Never destroyed: a worker may still enqueue while the process ends.
WorkQueue& _executionQueue() {
  static auto* const queue = new WorkQueue;
  return *queue;
}

// While a pass runs, what its own thread enqueues joins it. Workers never wait for it: theirs is for the next frame.
thread_local std::deque<Task>* runningPass = nullptr;

std::vector<std::shared_ptr<ITickObject>> _tickObjects;

bool IsTickObject(const std::shared_ptr<ITickObject>& object) { return std::ranges::count(_tickObjects, object) > 0; }

Task ActionWrapper(Engine::Action action) {
  if (!action) Fail("Engine.Enqueue() was given no action");
  action();
  co_return;
}

}  // namespace

void Engine::Enqueue(Action action) { Enqueue(ActionWrapper(std::move(action))); }

void Engine::Enqueue(Task task) {
  if (!task) return;
  if (runningPass) return runningPass->push_back(std::move(task));
  const std::lock_guard lock(_executionQueue().mutex);
  _executionQueue().tasks.push_back(std::move(task));
}

void Engine::RunQueuedWork() {
  std::unique_lock lock(_executionQueue().mutex);
  if (_executionQueue().tasks.empty()) return;
  std::deque<Task> pass = std::exchange(_executionQueue().tasks, {});
  lock.unlock();

  runningPass = &pass;
  for (; !pass.empty(); pass.pop_front()) Guarded([&] { StartTask(std::move(pass.front())); });
  runningPass = nullptr;
}

Task Engine::_DoAfterFrame(int frames, Action action) {
  for (; frames > 0; --frames) co_await NextFrame{};
  if (action) action();
}

Task Engine::_DoAfterTime(float seconds, Action action) {
  co_await Seconds{seconds};
  if (action) action();
}

void Engine::AddTickObject(const std::shared_ptr<ITickObject>& object) {
  if (!object) return BindingLog::Write("Warning: Don't add the null object to tick object list");
  if (IsTickObject(object)) return BindingLog::Write("Warning: Don't add the same tick object twice.");
  _tickObjects.push_back(object);
}

void Engine::RemoveTickObject(const std::shared_ptr<ITickObject>& object) {
  if (!object) return BindingLog::Write("Warning: Can not remove the null object from the tick object list");
  if (std::erase(_tickObjects, object) == 0) {
    BindingLog::Write("Warning: Remove tick object error. May be the tick object is not in list.");
  }
}

void Engine::StepTickObjects() {
  for (const std::shared_ptr<ITickObject>& object : std::vector(_tickObjects)) {
    if (IsTickObject(object)) Guarded([&] { object->Update(); });
  }
}

}  // namespace kelt
