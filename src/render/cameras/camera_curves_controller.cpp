/*
 * Keeps curve sets by id and advances the playing ones on every update. Each set receives the
 * camera that is known when it is added, and a camera found by a later `OnEnable` does not reach
 * the sets that exist by then. `ExecuteCurves` starts a set, `Update` then drives it, and the set
 * ends its own run.
 */
#include "render/cameras/camera_curves_controller.h"

namespace kelt {

ExecuteCurvesData* CameraCurvesController::AddSet(const std::string& id, CurvesType type) {
  if (_executeData.contains(id)) return nullptr;
  ExecuteCurvesData& set = *(_executeData[id] = std::make_shared<ExecuteCurvesData>());
  set.curType = type;
  set.camera = _camera;
  return &set;
}

void CameraCurvesController::AddCurvesData(const std::string& id, CurvesType type, std::string xJson,
                                           std::string yJson) {
  if (ExecuteCurvesData* const set = AddSet(id, type)) {
    set->xData.SetJsonData(std::move(xJson));
    set->yData.SetJsonData(std::move(yJson));
  }
}

void CameraCurvesController::AddCurvesData(const std::string& id, CurvesType type, std::string fovJson) {
  if (ExecuteCurvesData* const set = AddSet(id, type)) set->fieldOfViewData.SetJsonData(std::move(fovJson));
}

void CameraCurvesController::AddCurvesData(const std::string& id, CurvesType type, std::string fovJson, float mapFOV) {
  AddCurvesData(id, type, std::move(fovJson));
  // The entry exists in either case: the call above has just made it, or left the earlier one in
  // place.
  _executeData.at(id)->mapFOV = mapFOV;
}

void CameraCurvesController::ExecuteCurves(const std::string& id) {
  if (_executeData.contains(id)) _executeData.at(id)->Execute();
}

void CameraCurvesController::SetPlaying(const std::string& id, bool playing) {
  if (!_executeData.contains(id)) return;
  ExecuteCurvesData& set = *_executeData.at(id);
  set.isPlaying = playing;
  // The start time and the base values are taken in `Execute`, not here.
  if (!playing) set.Reset();
}

void CameraCurvesController::Update() {
  for (const auto& [id, set] : _executeData) {
    // A set that finishes here only changes its own fields, so the map stays intact during the
    // loop.
    if (set->isPlaying) set->OnTimerHandler();
  }
}

}  // namespace kelt
