#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/debug/gizmos.h"
#include "ui/widgets/ui_self_component.h"

namespace kelt {

class Tween;

/// Spreads its active children evenly over an ellipse, which turns by itself or brings a chosen child to a chosen
/// place. Places are progress values: clockwise from the top, where 1 is a whole turn. Children count from 1.
class UIEllipseTable final : public UISelfComponent, public GizmoHook {
 public:
  using MovingAction = std::function<void(int child, float progress)>;

  /// The semi-axes.
  float xAxis = 1;
  float yAxis = 1;
  /// Turns a second, also of a move.
  float speed = 0.1f;
  bool isAutoMove = false;
  /// A move brings this child to this place; -1 is none.
  int moveIndex = -1;
  float endProgress = -1;
  /// A child's scale at `endProgress`, and at half a turn or more from it.
  float endScale = 1;
  float startScale = 1;
  /// The first child's place.
  float progress = 0;

  /// Goes the shorter way.
  void MoveNodeToTarget();
  /// Collects and places the children.
  void Reposition() { CollectChild(); }
  /// The same from progress 0, and ends a move.
  void Reset();
  /// Called for each child that has been placed.
  void SetMovingAction(MovingAction action) { _movingAction = std::move(action); }
  void DisposeWidget() override;

  void DrawGizmos() override;

 private:
  void OnEnable() override { CollectChild(); }
  void Start() override;
  void Update() override;

  void CollectChild();
  void SetChildPosition();
  void PlaceChild(Transform& child, float place) const;
  void KillTweener();

  /// That of the last layout pass; none while the children are still to be placed.
  std::optional<float> _currentProgress;
  Ref<Transform> _uiRoot;
  std::shared_ptr<Tween> _moveTweener;
  std::vector<Ref<Transform>> _childs;
  MovingAction _movingAction;
  bool placing_ = false;
};

}  // namespace kelt
