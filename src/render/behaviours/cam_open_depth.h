#pragma once

#include "platform/gfx/cameras/camera.h"
#include "platform/world/scene_object.h"

namespace kelt {

/// Has the camera of its object make a depth texture.
class CamOpenDepth final : public Component {
 private:
  void Start() override {
    if (const Ref<Camera> cam = GetComponent<Camera>()) cam->depthTextureMode = DepthTextureMode::Depth;
  }
};

}  // namespace kelt
