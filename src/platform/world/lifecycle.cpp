/*
 * Runs component hooks as objects and components become active, inactive or destroyed. Propagate
 * settles the active flags of a tree, then Reconcile gives each affected component the create,
 * enable or disable hook it now needs. A newly enabled component waits in unstarted() until
 * RunStarts calls its Start, and only then takes its place in the update lists. Hooks may change
 * the world, so the code sets its own flags before it calls one and looks again afterwards.
 */
#include "platform/world/lifecycle.h"

#include <algorithm>

#include "platform/base/event.h"
#include "platform/world/object_index.h"
#include "platform/world/task_scheduler.h"

namespace kelt {
namespace {

std::vector<Ref<Component>>& unstarted() {
  static auto* const components = new std::vector<Ref<Component>>;
  return *components;
}

}  // namespace

/// The components that get one of the per-frame hooks. Each knows its slot, so leaving costs nothing; the gaps are
/// closed before the next pass.
class Lifecycle::HookList {
 public:
  explicit HookList(int Component::*slot) : slot_(slot) {}

  void Add(Component& component) {
    // Turns away a component that is listed already and one marked kNoHook, which therefore stays
    // out when it is enabled again.
    if (component.*slot_ != Component::kUnlisted) return;
    component.*slot_ = static_cast<int>(components_.size());
    components_.push_back(&component);
  }

  void Remove(Component& component, int mark) {
    if (component.*slot_ < 0) return;
    // A gap rather than an erase keeps the other slots right and lets a running pass go on by
    // index.
    components_[component.*slot_] = nullptr;
    component.*slot_ = mark;
    hasGaps_ = true;
  }

  template <class Hook>
  void Run(Hook hook) {
    CloseGaps();
    // Those that join during the pass wait for the next frame.
    for (size_t i = 0, count = components_.size(); i < count; ++i) {
      if (i + kAhead < count) __builtin_prefetch(components_[i + kAhead]);
      // Reads the entry by index each time, because a hook may add components and make the vector
      // reallocate.
      if (Component* const component = components_[i]) Guarded([&] { hook(*component); });
    }
  }

 private:
  void CloseGaps() {
    if (!std::exchange(hasGaps_, false)) return;
    std::erase(components_, nullptr);
    // From [A, null, C] the list has become [A, C], and the slot of C goes from 2 to 1.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->*slot_ = static_cast<int>(i);
  }

  // Components lie apart in memory, so the walk asks for those a few places on while it calls the present one.
  static constexpr size_t kAhead = 8;

  int Component::*slot_;
  std::vector<Component*> components_;
  bool hasGaps_ = false;
};

Lifecycle::HookList& Lifecycle::updates() {
  static HookList list(&Component::updateSlot_);
  return list;
}

Lifecycle::HookList& Lifecycle::lateUpdates() {
  static HookList list(&Component::lateUpdateSlot_);
  return list;
}

void Lifecycle::Propagate(SceneObject& object, std::vector<Component*>& affected) {
  const Transform* const parent = object.transform().parent().get();
  const bool active =
      object.activeSelf_ && !object.isTemplate_ && !object.dying() && (!parent || parent->owner().activeInHierarchy_);
  // Children see this object only through the flag, so when it stays the same nothing below needs
  // a visit.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  // The transform, which comes first, has no hooks.
  affected.insert(affected.end(), object.components_.begin() + 1, object.components_.end());
  // Reconcile stops the tasks of the other components, but the transform is not among those
  // affected.
  if (!active) TaskScheduler::StopAll(object.transform());
  for (Transform* child : object.transform().childSpan()) Propagate(child->owner(), affected);
}

// The flags of the whole tree are settled before any hook runs, and each component is judged afresh when its turn
// comes, so hooks are free to activate, deactivate and destroy whatever they like.
void Lifecycle::ReconcileTogether(std::vector<Component*> components) {
  std::ranges::stable_sort(components, {}, [](const Component* component) { return component->creationOrder(); });
  for (Component* component : components) Reconcile(*component);
}

void Lifecycle::Reconcile(SceneObject& root) {
  std::vector<Component*> affected;
  Propagate(root, affected);
  ReconcileTogether(std::move(affected));
}

void Lifecycle::Reconcile(Component& component) {
  // A function, not a value, since OnCreate, OnEnable or OnDisable may alter the answer.
  const auto active = [&] { return !component.dying() && component.owner().activeInHierarchy_; };
  if (active() && !std::exchange(component.created_, true)) Guarded([&] { component.OnCreate(); });
  const bool shouldRun = active() && component.enabled_;
  if (shouldRun != component.running_) shouldRun ? Enable(component) : Disable(component);
  // Disabling a component alone leaves its tasks running; they stop here when its object is
  // inactive or it is dying.
  if (!active()) TaskScheduler::StopAll(component);
}

void Lifecycle::Enable(Component& component) {
  component.running_ = true;
  component.started_ ? Schedule(component) : unstarted().push_back(&component);
  Guarded([&] { component.OnEnable(); });
  // OnEnable may have disabled the component again, in which case listeners hear of neither
  // change.
  if (component.running_ && !std::exchange(component.announced_, true)) Component::toggled()(component, true);
}

void Lifecycle::Disable(Component& component) {
  component.running_ = false;
  updates().Remove(component, Component::kUnlisted);
  lateUpdates().Remove(component, Component::kUnlisted);
  if (std::exchange(component.announced_, false)) Component::toggled()(component, false);
  Guarded([&] { component.OnDisable(); });
}

void Lifecycle::Schedule(Component& component) {
  updates().Add(component);
  lateUpdates().Add(component);
}

void Lifecycle::End(Component& component) {
  if (component.running_) Disable(component);
  if (component.created_) Guarded([&] { component.OnDestroy(); });
  TaskScheduler::StopAll(component);
  component.CancelInvoke();
}

void Lifecycle::Admit(SceneObject& object) {
  // Cleared first, because ObjectIndex::Add passes over templates and Propagate keeps them
  // inactive.
  object.isTemplate_ = false;
  ObjectIndex::Add(object);
  for (Transform* child : object.transform().childSpan()) Admit(child->owner());
}

void Lifecycle::Realize(const std::vector<Ref<SceneObject>>& roots, const Ref<Transform>& parent) {
  std::vector<Component*> affected;
  for (const Ref<SceneObject>& root : roots) {
    Admit(*root);
    // Linked before Propagate, which reads the parent's active flag.
    if (parent) root->transform().Link(parent.get());
    Propagate(*root, affected);
  }
  ReconcileTogether(std::move(affected));
}

void Lifecycle::RunStarts() {
  // Starting one may enable more, which then start in the same pass.
  for (size_t i = 0; i < unstarted().size(); ++i) {
    Component* const component = unstarted()[i].get();
    // A component enabled, disabled and enabled again before a pass is queued twice; the second
    // entry finds started_ set. One that is not running keeps started_ as it was and is queued
    // afresh when enabled.
    if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
    // Scheduled before Start, so that a Start that disables the component also takes it off the
    // lists.
    Schedule(*component);
    Guarded([&] { component->Start(); });
  }
  unstarted().clear();
}

void Lifecycle::RunUpdates() {
  updates().Run([](Component& component) { component.Update(); });
}

void Lifecycle::RunLateUpdates() {
  lateUpdates().Run([](Component& component) { component.LateUpdate(); });
}

void Lifecycle::DropUpdate(Component& component) { updates().Remove(component, Component::kNoHook); }

void Lifecycle::DropLateUpdate(Component& component) { lateUpdates().Remove(component, Component::kNoHook); }

template <class Hook>
void Lifecycle::Broadcast(Hook hook) {
  for (const Ref<Component>& component : Objects::All<Component>()) {
    // Disabled components are told too, as long as they were created and their object is active.
    if (component && component->created_ && component->owner().activeInHierarchy_) Guarded([&] { hook(*component); });
  }
}

void Lifecycle::BroadcastPause(bool paused) {
  Broadcast([&](Component& component) { component.OnApplicationPause(paused); });
}

void Lifecycle::BroadcastFocus(bool focused) {
  Broadcast([&](Component& component) { component.OnApplicationFocus(focused); });
}

void Lifecycle::BroadcastQuit() {
  Broadcast([](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace kelt
