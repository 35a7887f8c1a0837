/*
 * Copies three camera values out of the game configuration and later writes them back, both there
 * and to the local settings. `Start` takes the copy through `InitZoom`. The static methods forward
 * to the one instance that `OnCreate` has recorded.
 */
#include "render/cameras/camera_zoom.h"

#include "app/game_config.h"
#include "app/util/local_prefs.h"
#include "platform/base/error.h"
#include "platform/gui/input/input.h"

namespace kelt {
namespace {

Ref<CameraZoom> _instance;

}  // namespace

void CameraZoom::OnCreate() {
  if (_instance) Fail("There is a CameraZoom already");
  _instance = this;
  Input::SetMultiTouchEnabled(true);
}

void CameraZoom::Enable(bool on) {
  if (_instance) _instance->SetEnabled(on);
}

void CameraZoom::CameraResetDefault() {
  if (_instance) _instance->ResetDefault();
}

void CameraZoom::InitZoom() {
  // A configuration that was assigned beforehand is kept.
  if (!gameConfig) gameConfig = GameConfig::instance();
  ameraLensRotationDefault = gameConfig->cameraLensRotation;
  cameraAngleDefault = gameConfig->cameraAngle;
  cameraDistanceDefault = gameConfig->cameraDistance;
  hasDefaults_ = true;
  Clear();
}

void CameraZoom::ResetDefault() {
  // A reset can come before `Start`, while the defaults are still 0. Taking them first keeps those
  // zeros out of the configuration and the settings.
  if (!hasDefaults_) InitZoom();
  gameConfig->cameraLensRotation = ameraLensRotationDefault;
  gameConfig->cameraAngle = cameraAngleDefault;
  gameConfig->cameraDistance = cameraDistanceDefault;
  LocalPrefs::SetFloat(CAMERQ_ZOOM_ANGLE, cameraAngleDefault);
  LocalPrefs::SetFloat(CAMERQ_ZOOM_DISTANCE, cameraDistanceDefault);
  LocalPrefs::SetFloat(CAMERQ_ZOOM_ANGLE_Y, ameraLensRotationDefault);
}

}  // namespace kelt
