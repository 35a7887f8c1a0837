#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/gfx/debug/gizmos.h"
#include "platform/reflect/fwd.h"
#include "render/cameras/curves_data.h"
#include "ui/widgets/ui_self_component.h"

namespace kelt {

class GridLayout;
class ScrollView;

/// Sits on the grid of a scroll view, and shifts, spreads and scales the items by curves of their distance from a
/// middle point. It can also spring an item to that point. It works once `CollectChild` has found items; these count
/// from 1. Distances are in the units of `uiRoot`.
class UIScrollViewCurvesSort final : public UISelfComponent, public GizmoHook {
 public:
  /// Without one, the object "UIRootMirv".
  Ref<Transform> uiRoot;
  Ref<Transform> middlePoint;
  Ref<ScrollView> scrollView;
  /// Times its scale: the shift across the scrolling direction.
  CurvesData positionCurve;
  int curveValueScale = 100;
  /// Times its scale: the shift along it.
  bool canSpace = false;
  CurvesData spaceCurve;
  int spaceCurveValueScale = 100;
  /// The distance at which the curves' time is 1.
  int centerPosDiffer = 500;
  /// Added to a scale of 1.
  bool canScale = false;
  CurvesData scaleCurve;
  /// Kept for scripts.
  int lastRestrictValue = 300;
  int targetIndex = -1;
  /// Whether a drag ends with an item in the middle. Set it before the component starts.
  bool isAutoMoving = false;
  int movingStrength = 10;
  /// Called when the spring starts.
  std::function<void(int item)> afterMovingToCenter;
  /// What the editor draws.
  bool showLine = false;
  Color centerColor = Color::Blue();
  Color curvesColor = Color::Green();

  /// Lays the grid out and takes its active children as the items, unless they are the items already.
  void CollectChild();
  /// Springs item `targetIndex` to the middle, and sets that to -1.
  void MoveToTargetIndex();
  /// The same for the next item in the direction of the latest movement.
  void MoveToNearIndex();

  void DrawGizmos() override;

 private:
  friend void DescribeCurveLists(reflect::Registry& types);

  /// With the places that the grid gave it.
  struct Item {
    Ref<Transform> node;
    Vector3 position;
    Vector3 localPosition;
  };

  void Start() override { Init(); }
  void Update() override;

  void Init();
  void FollowScrollView();
  void OnClipMove(Vector2 offset);
  void FindGrid();
  void Bend(const Item& item) const;
  std::optional<int> NextItem(float direction) const;

  bool ready() const { return _canUpdate && uiRoot && middlePoint && scrollView; }
  /// The axis of scrolling.
  int axis() const;
  Vector3 InRoot(const Transform& node) const;
  float TimeAt(float distance) const;
  Vector3 SpacedPosition(const Item& item, float time) const;

  int _currentIndex = -1;
  std::vector<Item> _childNodes;
  Ref<GridLayout> _grid;
  bool _canUpdate = false;
  bool _isInit = false;
  /// The panel's clip offset, and its last change along the axis.
  Vector2 _clickOffset;
  float _currentPanelOffset = 0;
};

}  // namespace kelt
