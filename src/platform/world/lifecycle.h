#pragma once

#include <vector>

#include "platform/world/scene_object.h"

namespace kelt {

/// Runs the hooks of components at their moments. For the world's own use.
class Lifecycle {
 public:
  /// Brings a tree's inherited active flags up to date, and creates, enables or disables its components to match.
  static void Reconcile(SceneObject& root);
  /// Does that for one component.
  static void Reconcile(Component& component);

  /// Moves finished templates into the world, each below its parent if it has one there, and activates them together.
  static void Realize(const std::vector<Ref<SceneObject>>& roots, const Ref<Transform>& parent = nullptr);
  /// Disables and un-creates a component that is being destroyed.
  static void End(Component& component);

  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  static void DropUpdate(Component& component);
  static void DropLateUpdate(Component& component);

  static void BroadcastPause(bool paused);
  static void BroadcastFocus(bool focused);
  static void BroadcastQuit();

 private:
  class HookList;

  static HookList& updates();
  static HookList& lateUpdates();
  static void Propagate(SceneObject& object, std::vector<Component*>& affected);
  static void ReconcileTogether(std::vector<Component*> components);
  static void Admit(SceneObject& object);
  static void Enable(Component& component);
  static void Disable(Component& component);
  static void Schedule(Component& component);
  template <class Hook>
  static void Broadcast(Hook hook);
};

}  // namespace kelt
