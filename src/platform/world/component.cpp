/*
 * Passes a component's calls on to what does the work: the owner for its name, `Lifecycle` for
 * enabling, updates and the end, and `TaskScheduler` for tasks and delayed calls. The component
 * itself mostly holds the flags and slots for them.
 */
#include "platform/world/component.h"

#include "platform/base/event.h"
#include "platform/world/lifecycle.h"
#include "platform/world/scene_object.h"
#include "platform/world/task_scheduler.h"

namespace kelt {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const { return owner_->name(); }

void Component::SetName(std::string name) { owner_->SetName(std::move(name)); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again does nothing. Before there is an owner only the flag is stored.
  if (std::exchange(enabled_, enabled) != enabled && owner_) Lifecycle::Reconcile(*this);
}

TaskHandle Component::StartTask(Task task, std::string name) {
  // The task is dropped unstarted, and the caller gets an empty handle.
  if (!alive() || !owner_->activeInHierarchy()) {
    Log::Error("{} is inactive and cannot start a task", ToString());
    return {};
  }
  return TaskScheduler::Start(this, std::move(task), std::move(name));
}

void Component::StopTask(std::string_view name) { TaskScheduler::StopNamed(*this, name); }

void Component::StopAllTasks() { TaskScheduler::StopAll(*this); }

void Component::Invoke(std::string name, float delay, std::function<void()> action) {
  // The 0 is the interval and stands for a single call; `InvokeRepeating` with an interval of 0
  // asks for exactly the same.
  TaskScheduler::AddDelayedCall(*this, std::move(name), delay, 0, std::move(action));
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> action) {
  TaskScheduler::AddDelayedCall(*this, std::move(name), delay, interval, std::move(action));
}

void Component::CancelInvoke(std::string_view name) { TaskScheduler::CancelDelayedCalls(*this, name); }

bool Component::IsInvoking(std::string_view name) const { return TaskScheduler::HasDelayedCall(*this, name); }

Event<Component&, bool>& Component::toggled() {
  // Never torn down: the statics that listen to it may be destroyed in any order.
  static auto* const event = new Event<Component&, bool>;
  return *event;
}

void Component::WatchTransform() { watchesTransform_ = true; }

void Component::Update() { Lifecycle::DropUpdate(*this); }

void Component::LateUpdate() { Lifecycle::DropLateUpdate(*this); }

void Component::Dispose() {
  // Comes first, while the owner still lists the component; the other way round, `End` would work
  // on one that its owner no longer knows.
  Lifecycle::End(*this);
  std::erase(owner_->components_, this);
}

}  // namespace kelt
