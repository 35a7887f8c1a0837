#pragma once

#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/graphics.h"

namespace kelt {

/// Has a camera make a depth texture where the device can, and tells the shaders by the global keyword "DEPTH_ON" or
/// "DEPTH_OFF".
class FogConfig final : public Component {
 public:
  /// Without one, the main camera.
  Ref<Camera> cam;

 private:
  void Start() override {
    if (!cam) cam = Camera::main();
    const bool supported = Graphics::supportsDepthTextures();
    Shader::EnableKeyword(supported ? "DEPTH_ON" : "DEPTH_OFF");
    Shader::DisableKeyword(supported ? "DEPTH_OFF" : "DEPTH_ON");
    if (supported && cam) cam->depthTextureMode = DepthTextureMode::Depth;
  }
};

}  // namespace kelt
