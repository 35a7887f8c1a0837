/*
 * Lays children out on a circle and turns the whole table by drags. A press arms the drag, the
 * first movement starts it, and its end starts a tween that feeds shrinking steps to Coast. When a
 * coast leaves the range, a second tween brings the table back. _dragState decides which of these
 * may act, and presses count only at rest. The children must be collected first, as their number
 * decides whether a press arms a drag and where the range ends.
 */
#include "ui/widgets/ui_circle_table.h"

#include <cmath>

#include "platform/tween/tweens.h"
#include "platform/world/scene_object.h"

namespace kelt {

namespace {

constexpr float kTweenSeconds = 0.5f;
constexpr float kFullTurn = 360;

// NaN for a length beyond the radius.
float AngleOf(float length, float radius) { return std::asin(length / radius) * kRadToDeg; }

}  // namespace

void UICircleTable::Start() { _rotateZ = transform().localEulerAngles().z; }

void UICircleTable::ReChild() {
  ResetChild();
  SetChildPos();
}

void UICircleTable::ReRotation() {
  Rest();
  _rotateZ = 0;
  ShowTurn(0);
}

void UICircleTable::RePosition() {
  ReChild();
  ReRotation();
}

void UICircleTable::ResetChild() {
  _childTrans = transform().children();
  if (hideInactive)
    std::erase_if(_childTrans, [](const Ref<Transform>& child) { return !child->owner().activeSelf(); });
}

void UICircleTable::SetChildPos() {
  // Eight children are 45 degrees apart. With none the step is infinite, but the loop does not
  // run.
  const float step = isAverage ? kFullTurn / static_cast<float>(_childTrans.size()) : angle;
  for (size_t i = 0; i < _childTrans.size(); ++i) {
    const float degrees = startAngle + step * static_cast<float>(i);
    // Sine for x and cosine for y put 0 degrees at the top and go clockwise: 90 degrees with
    // radius 100 is (100, 0).
    _childTrans[i]->SetLocalPosition(Vector3{std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad), 0} * radius);
    _childTrans[i]->SetLocalEulerAngles({0, 0, isChildRotate ? -degrees : 0});
  }
}

void UICircleTable::OnPress(bool isPress) {
  if (isPress && _dragState == DragState::None && (std::ssize(_childTrans) > showNum || isAverage)) {
    _dragState = DragState::ReadyToDrag;
  }
}

void UICircleTable::OnDrag(Vector2 delta) {
  if (_dragState == DragState::ReadyToDrag) {
    _dragState = DragState::Dragging;
    // The first movement holds the whole distance that made it a drag, and would make the table jump.
    delta.x = Clamp(delta.x, -1.0f, 1.0f);
  }
  if (_dragState != DragState::Dragging) return;
  // A movement of 10 with radius 100 is 5.7 degrees. One longer than the radius has no angle and
  // counts as no turn.
  const float step = AngleOf(delta.x, radius);
  _lastAngle = std::isnan(step) ? 0 : step;
  _rotateZ -= _lastAngle;
  ShowTurn(_rotateZ);
}

void UICircleTable::OnDragEnd() {
  _dragState = DragState::DragEnd;
  // The tween's value is itself a step, which Coast subtracts at each call, so the table slows
  // down as the value nears 0.
  const TweenPtr coast = Tweens::Float(_lastAngle, 0, kTweenSeconds, Bind(this, &UICircleTable::Coast));
  coast->SetId("dragEndTween")->SetTarget(this)->OnComplete(Bind(this, [](UICircleTable& self) {
    // Once a return has begun, its own end calls Rest.
    if (self._dragState != DragState::EndToNone) self.Rest();
  }));
  std::erase_if(coasts_, [](const TweenPtr& earlier) { return !earlier->IsActive(); });
  coasts_.push_back(coast);
}

void UICircleTable::Coast(float turn) {
  // A coast that still runs after the state has changed, as after ReRotation, has no effect.
  if (_dragState != DragState::DragEnd) return;
  _rotateZ -= turn;
  LimitRotateZ();
  CheckOutRange();
  ShowTurn(_rotateZ);
}

void UICircleTable::LimitRotateZ() {
  // Takes off one full turn: 365 becomes 5, and -370 becomes -10.
  if (std::abs(_rotateZ) >= kFullTurn) _rotateZ -= std::copysign(kFullTurn, _rotateZ);
}

void UICircleTable::CheckOutRange() {
  if (isAverage) return;
  // Ten children with 4 shown give 7 steps. At 20 degrees each, with startAngle and remainWidth 0,
  // the limit is 140.
  const float steps = static_cast<float>(std::ssize(_childTrans) - showNum + 1);
  const float limit = startAngle + angle * steps + AngleOf(remainWidth, radius);
  if (_rotateZ > 0 && _rotateZ > limit) ReturnTo(limit);
  if (_rotateZ < 0) ReturnTo(0);
}

void UICircleTable::ReturnTo(float target) {
  for (const TweenPtr& coast : std::exchange(coasts_, {})) coast->Kill();
  _dragState = DragState::EndToNone;
  // The tween changes only the turn that is shown, so _rotateZ is set to the target when it
  // completes.
  Tweens::Float(_rotateZ, target, kTweenSeconds, Bind(this, &UICircleTable::ShowTurn))
      ->SetTarget(this)
      ->OnComplete(Bind(this, [target](UICircleTable& self) {
        self.Rest();
        self._rotateZ = target;
      }));
}

void UICircleTable::ShowTurn(float turn) { transform().SetLocalEulerAngles({0, 0, turn}); }

void UICircleTable::Rest() {
  _lastAngle = 0;
  _dragState = DragState::None;
}

}  // namespace kelt
