#pragma once

#include <functional>

#include "platform/world/scene_object.h"

namespace kelt {

/// Eases a panel's object to a local position while its clip region stays where it is on the screen. It disables itself
/// on arrival.
class PanelSpring : public Component {
 public:
  /// Starts the spring of the panel's object, adding one if need be. An earlier `onFinished` is dropped.
  static Ref<PanelSpring> Begin(const Ref<SceneObject>& panel, Vector3 target, float strength);

  Vector3 target;
  /// The distance left shrinks by a factor of e in 1 / strength seconds.
  float strength = 10;
  std::function<void()> onFinished;

 private:
  void Update() override;
};

}  // namespace kelt
