#pragma once

#include <vector>

#include "platform/base/math/curve.h"
#include "platform/base/math/vector.h"
#include "platform/world/component.h"

namespace kelt {

/// The simpler curve list: lifts its children the more, the nearer they are to a middle object. It measures in world
/// units.
class UIScrollViewSRCSort final : public Component {
 public:
  Curve positionCurve;

  /// Starts it with the built-in curve.
  void SetMidQuorl(const Ref<SceneObject>& middle);
  /// Starts it with the children and the middle as they are now. Only the first call counts.
  void SetAnimationCurveData(const Ref<SceneObject>& middle);
  /// Logs every child in every frame.
  void OpendebugMode(bool setting) { debugMode = setting; }

 private:
  void Update() override;

  std::vector<Ref<Transform>> goList;
  std::vector<Vector2> goPos;
  float midPosX = 0;
  float midPosY = 0;
  bool isInit = false;
  bool debugMode = false;
};

}  // namespace kelt
