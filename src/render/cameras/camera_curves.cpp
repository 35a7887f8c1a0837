/*
 * Works out a camera's state at a given moment of an animation, and how long the animation lasts.
 * The state comes only from the time and the base values passed in, so a caller records the base
 * values once at the start and passes the same ones on every frame.
 */
#include "render/cameras/camera_curves.h"

#include <algorithm>

#include "platform/gfx/cameras/camera.h"
#include "platform/world/scene_object.h"

namespace kelt {

Ref<Camera> CameraCurves::CameraOf(const Component& component) {
  if (const Ref<Camera> own = component.GetComponent<Camera>()) return own;
  const Ref<SceneObject> main = SceneObject::Find("Main Camera");
  return main ? main->GetComponent<Camera>() : nullptr;
}

float CameraCurves::duration() const {
  if (curType == CurvesType::FieldOfView) return fieldOfViewData.endTime();
  if (curType != CurvesType::Rect && curType != CurvesType::Transform) return 0;
  // The later end counts: an x curve ending at 0.5 and a y curve ending at 0.8 give 0.8. The 0
  // covers curves whose last key has a negative time.
  return std::max({0.0f, xData.endTime(), yData.endTime()});
}

void CameraCurves::Apply(Camera& camera, float time, Vector3 basePosition, float baseFOV) const {
  const float x = xData.curve.Evaluate(time), y = yData.curve.Evaluate(time);
  switch (curType) {
    case CurvesType::Rect:
      camera.rect = {x, y, 1, 1};
      break;
    case CurvesType::Transform:
      // Going back to the base first keeps the offsets of successive frames from adding up.
      camera.transform().SetLocalPosition(basePosition);
      camera.transform().Translate({x, y, 0});
      break;
    case CurvesType::FieldOfView:
      camera.fieldOfView = baseFOV + fieldOfViewData.curve.Evaluate(time);
      break;
  }
}

}  // namespace kelt
