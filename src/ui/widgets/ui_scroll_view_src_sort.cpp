/*
 * Raises the children near a remembered middle along a curve, in every frame.
 * `SetAnimationCurveData` records the children, their positions and the middle once, and `Update`
 * works out each height afresh from those records, so the lifts do not add up from frame to frame.
 * Until the recording is made the child list is empty and `Update` moves nothing.
 */
#include "ui/widgets/ui_scroll_view_src_sort.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/world/scene_object.h"

namespace kelt {

namespace {

// A child this far from the middle is not lifted.
constexpr float kReach = 5;
constexpr float kTimeInTheMiddle = 0.33f;
constexpr float kDrop = 0.47f;

Curve CreateAnimationCurve() { return Curve({{0, 0, 2, 2}, {1, 1, 0, 0}}); }

}  // namespace

void UIScrollViewSRCSort::SetMidQuorl(const Ref<SceneObject>& middle) {
  // A later call still restores the built-in curve, although the recording in the next step is
  // then skipped.
  positionCurve = CreateAnimationCurve();
  SetAnimationCurveData(middle);
}

void UIScrollViewSRCSort::SetAnimationCurveData(const Ref<SceneObject>& middle) {
  if (isInit) return;
  midPosX = middle->transform().position().x;
  midPosY = middle->transform().position().y;
  goList = transform().children();
  for (const Ref<Transform>& child : goList) goPos.push_back(child->position().xy());
  isInit = true;
}

void UIScrollViewSRCSort::Update() {
  if (positionCurve.length() == 0) return;
  for (size_t i = 0; i < goList.size(); ++i) {
    if (!goList[i]) continue;
    const float x = goList[i]->position().x;
    const float distance = std::abs(x - midPosX);
    const float nearness = 1 - std::min(distance / kReach, 1.0f);
    // A child 2.5 units away has a nearness of 0.5, so the curve is read at 0.25 * 0.33 = 0.0825;
    // right at the middle it is read at 0.33.
    const float lift = positionCurve.Evaluate(nearness * nearness * kTimeInTheMiddle);
    const float y = lift + goPos[i].y - kDrop;
    goList[i]->SetPosition({x, y, 0});
    if (!debugMode) continue;
    Log::Info("GetPositionY lerpIndex: {}, y: {}", nearness, lift);
    Log::Info("UpdategoList: {0}, trans.position.y:{1}, trans.position.y: {1}, midPosY: {2}", distance, y, midPosY);
  }
}

}  // namespace kelt
