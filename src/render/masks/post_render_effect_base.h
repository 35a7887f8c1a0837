#pragma once

#include "render/masks/camera_post_render.h"

namespace kelt {

/// The base of effects that draw onto a camera's finished picture; see CameraPostRender.
class PostRenderEffectBase : public Component {
 public:
  using Priority = CameraPostRender::PostRenderPriority;

  void AddPostRenderEffect(Camera& camera, Priority priority) { CameraPostRender::AddHandler(camera, this, priority); }
  void DelPostRenderEffect() { CameraPostRender::DelHandler(this); }
  void PostRender() {
    if (enabled()) DoPostRender();
  }

 private:
  /// The camera's picture is the active target.
  virtual void DoPostRender() {}
};

}  // namespace kelt
