#pragma once

#include <string>

#include "platform/world/component.h"
#include "render/cameras/camera_curves.h"

namespace kelt {

/// Previews one set of camera curves while they are being authored. While idle it keeps the viewport whole.
class CameraCurvesEditor final : public Component, public CameraCurves {
 public:
  /// Starts from the camera's present state, unless it is playing.
  void Execute(CurvesType type);
  void SetJsonData(std::string xJson, std::string yJson);
  void SetJsonData(std::string fovJson);
  void Refresh();

 private:
  void OnEnable() override { _main = CameraOf(*this); }
  void Update() override;

  Ref<Camera> _main;
  float _endTime = 0;
  float _startTime = 0;
  float _time = 0;
  /// The camera's local position and field of view at the start.
  Vector3 _tempVector3;
  float _tempFOV = 0;
};

}  // namespace kelt
