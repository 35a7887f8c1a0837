/*
 * Plays the curves on the camera by the clock. `Execute` records the start time and the camera's
 * state, `Update` applies the curves on top of that state, and `Refresh` brings the curves and
 * their texts into step.
 */
#include "render/cameras/camera_curves_editor.h"

#include "platform/base/time.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/world/scene_object.h"

namespace kelt {

void CameraCurvesEditor::Execute(CurvesType type) {
  if (isPlaying) return;
  isPlaying = true;
  curType = type;
  _startTime = Time::time();
  _time = 0;
  _endTime = duration();
  if (!_main) return;
  _tempVector3 = _main->transform().localPosition();
  _tempFOV = _main->fieldOfView;
}

void CameraCurvesEditor::SetJsonData(std::string xJson, std::string yJson) {
  xData.outPutData = std::move(xJson);
  yData.outPutData = std::move(yJson);
  Refresh();
}

void CameraCurvesEditor::SetJsonData(std::string fovJson) {
  fieldOfViewData.outPutData = std::move(fovJson);
  Refresh();
}

void CameraCurvesEditor::Refresh() {
  for (CurvesData* data : {&xData, &yData, &fieldOfViewData}) data->Refresh();
}

void CameraCurvesEditor::Update() {
  // Tests the time of the previous update, so the first frame past the end is still applied. With
  // an end of 1.0 and updates at 0.9 and 1.1, both are drawn and the one after goes idle.
  if (isPlaying && _time < _endTime) {
    _time = Time::time() - _startTime;
    if (_main) Apply(*_main, _time, _tempVector3, _tempFOV);
    return;
  }
  isPlaying = false;
  _endTime = _time = 0;
  if (_main) _main->rect = {0, 0, 1, 1};
}

}  // namespace kelt
