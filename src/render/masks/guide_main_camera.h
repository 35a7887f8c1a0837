#pragma once

#include "platform/gfx/cameras/camera.h"

namespace kelt {

/// Names the camera whose scene GuideSceneMaskEffect darkens.
class GuideMainCamera {
 public:
  /// The main camera, until another is set.
  static const Ref<Camera>& current() {
    if (!_current) _current = Camera::main();
    return _current;
  }
  static void SetCurrent(const Ref<Camera>& camera) { _current = camera; }

 private:
  static inline Ref<Camera> _current;
};

}  // namespace kelt
