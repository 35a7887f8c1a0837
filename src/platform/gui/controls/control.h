#pragma once

#include "platform/gui/events/ui_event_handler.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// The base of the components that the player operates. When it starts on an object that has a widget but no collider,
/// it has the widget fit one.
class Control : public Component, public UiEventHandler {
 protected:
  void Start() override { EnsureCollider(owner()); }

  static void EnsureCollider(SceneObject& object);
};

}  // namespace kelt
