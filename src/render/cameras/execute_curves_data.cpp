/*
 * Runs one animation by the clock: `Execute` records the start, `OnTimerHandler` applies the
 * curves on each call, and `Reset` ends the run.
 */
#include "render/cameras/execute_curves_data.h"

#include "platform/base/time.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// Keeps the last key on the screen for a moment.
constexpr float kEndMargin = 0.05f;

}  // namespace

void ExecuteCurvesData::Execute() {
  if (isPlaying) return;
  isPlaying = true;
  _startTime = Time::time();
  curtime = 0;
  // Curves that end at 1 s run until 1.05 s.
  endTime = duration() + kEndMargin;
  _startFOV = baseFOV();
  if (camera) _startVector3 = camera->transform().localPosition();
}

void ExecuteCurvesData::OnTimerHandler() {
  // `curtime` is still that of the previous call, so the reset comes one call after the end was
  // passed.
  if (!isPlaying || curtime > endTime) return Reset();
  curtime = Time::time() - _startTime;
  if (camera) Apply(*camera, curtime, _startVector3, _startFOV);
}

void ExecuteCurvesData::Reset() {
  isPlaying = false;
  endTime = curtime = 0;
  if (!camera) return;
  // Worked out anew, so a `mapFOV` changed during the run takes effect here.
  if (curType == CurvesType::FieldOfView) camera->fieldOfView = baseFOV();
  if (curType == CurvesType::Rect) camera->rect = {0, 0, 1, 1};
}

}  // namespace kelt
