#pragma once

#include "platform/world/scene_object.h"

namespace kelt {

/// Keeps its object where the object "Main Camera" is.
class FollowCamera final : public Component {
 private:
  void Start() override {
    if (const Ref<SceneObject> camera = SceneObject::Find("Main Camera")) target = &camera->transform();
  }
  void Update() override {
    if (target) transform().SetPosition(target->position());
  }

  Ref<Transform> target;
};

}  // namespace kelt
