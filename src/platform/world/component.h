#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/object.h"
#include "platform/world/task.h"

namespace kelt {

template <class... Args>
class Event;
class SceneObject;
class Transform;

/// Behaviour attached to a scene object. Include scene_object.h to use one.
///
/// A component needs a public default constructor, which must not touch the world: `owner()` is set after it, and a
/// template's components are constructed but never run. An exception in a hook is logged and ends only that hook.
class Component : public Object {
 public:
  ~Component() override;

  /// Both stay valid for as long as `this` does.
  SceneObject& owner() const { return *owner_; }
  Transform& transform() const;

  const std::string& name() const override;
  void SetName(std::string name) override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// True from `OnEnable` to `OnDisable`.
  bool isActiveAndEnabled() const { return running_; }

  // The same lookups as the scene object's.
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;

  /// Runs the task's first step at once. Tasks go on while the component is disabled and end when its object is
  /// deactivated; starting one on an inactive object is a logged error.
  TaskHandle StartTask(Task task, std::string name = {});
  void StopTask(std::string_view name);
  void StopAllTasks();

  /// Calls `action` after `delay` scaled seconds. Delayed calls end only when cancelled or with the component.
  void Invoke(std::string name, float delay, std::function<void()> action);
  void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> action);
  /// Without a name: all of them, any of them.
  void CancelInvoke(std::string_view name = {});
  bool IsInvoking(std::string_view name = {}) const;

  /// Raised for every component after its `OnEnable` (true) and before its `OnDisable` (false). Layers that add hooks
  /// of their own, as interfaces, find their implementers through it; see RunningComponents.
  static Event<Component&, bool>& toggled();

 protected:
  Component();

  /// Once, when the object is first active, even if the component is disabled. Stored fields are set by then.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first update.
  virtual void Start() {}
  virtual void OnDisable() {}
  /// Once, for a component that was created.
  virtual void OnDestroy() {}
  // These reach the created components of active objects, enabled or not.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// Asks for `OnTransformChanged`, which comes when the world matrix goes stale and not again until it has been read.
  /// It may only take note: it must not read or change transforms.
  void WatchTransform();
  virtual void OnTransformChanged() {}
  /// The object or one of its ancestors got another parent.
  virtual void OnParentChanged() {}
  virtual void OnLayerChanged() {}

  /// Components that are created together (a scene, a clone) go in rising order of this, then in tree order.
  virtual int creationOrder() const { return 0; }

  void Dispose() override;

 private:
  friend class Lifecycle;
  friend class SceneObject;
  friend class TaskScheduler;
  friend class Transform;

  // Override these like the other hooks. The defaults take the component off the frame's list, so that one without an
  // update costs nothing; they are private so that an override cannot call them.
  virtual void Update();
  virtual void LateUpdate();

  static constexpr int kUnlisted = -1;
  static constexpr int kNoHook = -2;

  SceneObject* owner_ = nullptr;
  std::vector<std::shared_ptr<RunningTask>> tasks_;
  int updateSlot_ = kUnlisted;
  int lateUpdateSlot_ = kUnlisted;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool running_ = false;
  bool announced_ = false;
  bool madeDelayedCalls_ = false;
  bool watchesTransform_ = false;
};

}  // namespace kelt
