#pragma once

#include "render/cameras/camera_curves.h"

namespace kelt {

/// One named animation of a CameraCurvesController. Without a camera it runs its time and changes nothing.
class ExecuteCurvesData : public CameraCurves {
 public:
  Ref<Camera> camera;
  float endTime = 0;
  /// Scaled seconds since the start.
  float curtime = 0;
  /// The map's field of view, which the curve adds to and which is put back afterwards. 39 unless this is above 0.
  float mapFOV = 0;

  /// Starts, unless it is playing.
  void Execute();
  void OnTimerHandler();
  /// Stops, and puts the viewport or the field of view back. A camera that was moved stays where it is.
  void Reset();

 private:
  static constexpr float _originFOV = 39;

  float baseFOV() const { return mapFOV > 0 ? mapFOV : _originFOV; }

  float _startTime = 0;
  Vector3 _startVector3;
  float _startFOV = 0;
};

}  // namespace kelt
