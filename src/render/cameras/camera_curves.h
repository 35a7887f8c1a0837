#pragma once

#include "platform/base/math/vector.h"
#include "platform/reflect/ref.h"
#include "render/cameras/curves_data.h"

namespace kelt {

class Camera;
class Component;

/// The three curves of a camera animation, and what they do to a camera.
struct CameraCurves {
  CurvesData xData, yData, fieldOfViewData;
  CurvesType curType = CurvesType::Rect;
  bool isPlaying = false;

  /// The camera beside the component, or else that of the object "Main Camera".
  static Ref<Camera> CameraOf(const Component& component);

  /// Until the last key of the curves that `curType` uses.
  float duration() const;
  /// Gives the camera the state at `time`. The curves add to `basePosition`, which is local, and to `baseFOV`.
  void Apply(Camera& camera, float time, Vector3 basePosition, float baseFOV) const;
};

}  // namespace kelt
