#pragma once

#include <memory>
#include <vector>

#include "platform/base/math/color.h"
#include "platform/gui/events/ui_event_handler.h"
#include "platform/reflect/fwd.h"
#include "ui/widgets/ui_self_component.h"

namespace kelt {

class Tween;

enum class DragState { None, ReadyToDrag, Dragging, DragEnd, EndToNone };

/// Puts its children on a circle, which the player turns by dragging sideways. Let go, it coasts and then returns into
/// its range. It lays itself out only when asked. Angles are degrees, clockwise from straight up.
class UICircleTable final : public UISelfComponent, public UiEventHandler {
 public:
  /// Between neighbours, unless `isAverage`.
  float angle = 0;
  float startAngle = 0;
  float radius = 100;
  /// The children that are visible at once. It turns only with more than these, or with `isAverage`.
  int showNum = 0;
  /// How far along the circle it may rest past the end of its range.
  float remainWidth = 0;
  bool isChildRotate = false;
  /// Spreads the children over a full turn, which has no end.
  bool isAverage = false;
  bool hideInactive = true;
  /// Both are kept for scripts.
  float theta = 0.1f;
  Color _color = Color::Green();

  /// Collects and places the children.
  void ReChild();
  /// Turns the table back to its start.
  void ReRotation();
  /// Both do the two above.
  void RePosition();
  void ExecuteSetPos() { RePosition(); }

  void OnPress(bool isPress) override;
  void OnDrag(Vector2 delta) override;
  void OnDragEnd() override;

  DragState dragState() const { return _dragState; }

 private:
  friend void DescribeTables(reflect::Registry& types);

  void Start() override;

  void ResetChild();
  void SetChildPos();
  void Coast(float turn);
  void LimitRotateZ();
  void CheckOutRange();
  void ReturnTo(float target);
  void ShowTurn(float turn);
  void Rest();

  std::vector<Ref<Transform>> _childTrans;
  DragState _dragState = DragState::None;
  /// The table's turn, anticlockwise.
  float _rotateZ = 0;
  /// That of the last drag step, with which the coast starts.
  float _lastAngle = 0;
  /// Every drag's end starts one, even while an earlier one runs.
  std::vector<std::shared_ptr<Tween>> coasts_;
};

}  // namespace kelt
