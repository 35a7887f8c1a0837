/*
 * Bends the items of a scroll view along curves and can bring one of them to the middle.
 * `CollectChild` has the grid lay the items out and records those places; `Update` then derives
 * each item's spacing, scale and sideways shift from the record and the current scroll position.
 * With `isAutoMoving`, panel movement records a direction, and the end of a drag uses it to pick
 * an item and start a spring.
 */
#include "ui/widgets/ui_scroll_view_curves_sort.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/layouts/grid_layout.h"
#include "platform/gui/scrolling/panel_spring.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/ui_space.h"
#include "platform/gui/widgets/widget.h"
#include "ui/ui_util.h"
#include "ui/widgets/lua_asyn_phalanx.h"

namespace kelt {

namespace {

constexpr float kMiddleLineReach = 1000;
constexpr int kPathStepsEachWay = 10;

Curve CreateCurve() { return Curve({{-1, 0}, {0, 0}, {1, 0}}); }

bool HasKeys(const CurvesData& data) { return data.curve.length() > 0; }

// From the world into the space that `node` is placed in.
Vector3 BesideNode(const Transform& node, Vector3 point) {
  return node.parent() ? node.parent()->InverseTransformPoint(point) : point;
}

}  // namespace

void UIScrollViewCurvesSort::Init() {
  // `CollectChild` may get here before `Start`. The guard keeps the scroll view's handlers from
  // being wrapped twice.
  if (std::exchange(_isInit, true)) return;
  if (!uiRoot) uiRoot = UIUtil::FindRootObject();
  for (CurvesData* data : {&positionCurve, &scaleCurve, &spaceCurve}) {
    // A curve without keys becomes flat at zero, which leaves the items as the grid placed them.
    if (!HasKeys(*data)) data->curve = CreateCurve();
  }
  if (isAutoMoving && scrollView) FollowScrollView();
  FindGrid();
}

void UIScrollViewCurvesSort::FollowScrollView() {
  scrollView->restrictWithinPanel = false;
  // The earlier handler still runs, and runs first; `self` is tested after it, as the handler may
  // have destroyed this component.
  scrollView->onDragFinished = [self = Ref(this), previous = scrollView->onDragFinished] {
    if (previous) previous();
    if (self) self->MoveToNearIndex();
  };
  const Ref<Panel> panel = scrollView->panel();
  // Without this starting value the first movement would be measured from zero and could give a
  // false direction.
  _clickOffset = panel->clipOffset();
  panel->onClipMove = [self = Ref(this), previous = panel->onClipMove](const Ref<Panel>& moved) {
    if (previous) previous(moved);
    if (self && self->scrollView && moved) self->OnClipMove(moved->clipOffset());
  };
}

void UIScrollViewCurvesSort::OnClipMove(Vector2 offset) {
  const Vector2 change = offset - std::exchange(_clickOffset, offset);
  _currentPanelOffset = axis() == 0 ? change.x : change.y;
}

void UIScrollViewCurvesSort::FindGrid() {
  _grid = GetComponent<GridLayout>();
  // A grid that is already there keeps its own settings; only a new one takes its cell size from
  // the phalanx.
  if (_grid) return;
  _grid = owner().AddComponent<GridLayout>();
  _grid->hideInactive = true;
  _grid->pivot = Pivot::TopLeft;
  if (const Ref<LuaAsynPhalanx> phalanx = GetComponent<LuaAsynPhalanx>()) {
    _grid->cellWidth = phalanx->spacing.x;
    _grid->cellHeight = phalanx->spacing.y;
  }
}

void UIScrollViewCurvesSort::CollectChild() {
  Init();
  std::vector<Ref<Transform>> children = transform().children();
  std::erase_if(children, [](const Ref<Transform>& child) { return !child->owner().activeSelf(); });
  // An incomplete setup leaves `_canUpdate` false, so a later call with the same children still
  // collects them once the missing references are set.
  if (_canUpdate && std::ranges::equal(children, _childNodes, {}, {}, &Item::node)) return;

  // The items may still be bent from earlier frames. The grid must put them back before their
  // places are recorded, or the bends would add up.
  _grid->Reposition();
  _childNodes.clear();
  for (const Ref<Transform>& child : children) {
    if (child) _childNodes.push_back({child, child->position(), child->localPosition()});
  }
  _canUpdate = !_childNodes.empty() && middlePoint && scrollView && HasKeys(positionCurve) &&
               (HasKeys(scaleCurve) || !canScale) && (HasKeys(spaceCurve) || !canSpace);
  // Bends the items at once, so that the plain grid layout does not stay until the next frame.
  Update();
}

// Bending.

int UIScrollViewCurvesSort::axis() const { return scrollView->movement == ScrollView::Movement::Horizontal ? 0 : 1; }

Vector3 UIScrollViewCurvesSort::InRoot(const Transform& node) const {
  return uiRoot->InverseTransformPoint(node.position());
}

float UIScrollViewCurvesSort::TimeAt(float distance) const {
  // With `centerPosDiffer` 500, an item 250 units past the middle has time 0.5, and one 250 units
  // before it has -0.5. A setting of 0 gives time 0 instead of a division by zero.
  return centerPosDiffer == 0 ? 0 : distance / static_cast<float>(centerPosDiffer);
}

Vector3 UIScrollViewCurvesSort::SpacedPosition(const Item& item, float time) const {
  Vector3 position = item.localPosition;
  if (canSpace) position[axis()] += spaceCurve.curve.Evaluate(time) * static_cast<float>(spaceCurveValueScale);
  return position;
}

void UIScrollViewCurvesSort::Update() {
  for (const Item& item : _childNodes) {
    // `axis()` reads `scrollView` without a check, so `ready()` has to come first.
    if (item.node && ready()) Bend(item);
  }
  for (CurvesData* data : {&positionCurve, &scaleCurve, &spaceCurve}) {
    data->Input();
    if (HasKeys(*data)) data->Output();
  }
}

void UIScrollViewCurvesSort::Bend(const Item& item) const {
  Transform& node = *item.node;
  const int along = axis();
  if (canSpace) {
    const Vector3 fromMiddle = item.localPosition - BesideNode(node, middlePoint->position());
    // Starts from the recorded place, not the current one, so the spacing does not grow from frame
    // to frame. It comes before the rest because the time for scale and shift is taken from the
    // spaced place.
    node.SetLocalPosition(SpacedPosition(item, TimeAt(fromMiddle[along])));
  }
  const Vector3 current = InRoot(node);
  const float time = TimeAt(current[along] - InRoot(*middlePoint)[along]);
  if (canScale) node.SetLocalScale(Vector3::One() * (1 + scaleCurve.curve.Evaluate(time)));

  Vector3 bent = uiRoot->InverseTransformPoint(item.position);
  // Scrolling changes the coordinate along the axis, so that one is current. The other comes from
  // the grid's layout, as the node itself may already carry the last shift.
  bent[along] = current[along];
  // A curve value of 0.5 with `curveValueScale` 100 shifts the item by 50 units.
  bent[1 - along] += positionCurve.curve.Evaluate(time) * static_cast<float>(curveValueScale);
  // As a shift: the way through the world and back would round the other coordinates anew in every frame.
  const Vector3 shift =
      BesideNode(node, uiRoot->TransformPoint(bent)) - BesideNode(node, uiRoot->TransformPoint(current));
  if (AreApart(bent.xy(), current.xy())) node.SetLocalPosition(node.localPosition() + shift);
}

// Centring.

void UIScrollViewCurvesSort::MoveToTargetIndex() {
  if (!ready() || targetIndex < 1 || targetIndex > std::ssize(_childNodes)) return;
  const Item& item = _childNodes[targetIndex - 1];
  if (!item.node || !item.node->parent()) return;
  const Transform& view = scrollView->transform();
  // On arrival the item's distance is 0, so its spacing is taken at time 0 and not at its present
  // distance.
  const Vector3 place = item.node->parent()->TransformPoint(SpacedPosition(item, 0));
  Vector3 target = view.localPosition();
  // The view moves against the item's offset: an item 120 units right of the middle sends the view
  // 120 units left.
  target[axis()] -= (BesideNode(view, place) - BesideNode(view, middlePoint->position()))[axis()];
  target.z = 0;
  scrollView->StopSpring();
  PanelSpring::Begin(&scrollView->owner(), target, static_cast<float>(movingStrength));

  _currentIndex = targetIndex;
  // Called through a copy, so the callback may replace `afterMovingToCenter` while it runs.
  if (const auto notify = afterMovingToCenter) notify(_currentIndex);
  targetIndex = -1;
}

void UIScrollViewCurvesSort::MoveToNearIndex() {
  if (!ready() || !isAutoMoving || _currentPanelOffset == 0) return;
  const std::optional<int> choice = NextItem(std::copysign(1.0f, _currentPanelOffset));
  if (!choice) return;
  // The movement is used up: another call does nothing until the panel moves again.
  _currentPanelOffset = 0;
  targetIndex = *choice;
  MoveToTargetIndex();
}

// The nearest of the items that lie ahead of the middle; without any, the one that lies least far behind it.
std::optional<int> UIScrollViewCurvesSort::NextItem(float direction) const {
  std::optional<int> best;
  std::pair<bool, float> bestRank;
  for (int i = 0; i < std::ssize(_childNodes); ++i) {
    if (!_childNodes[i].node) continue;
    const float ahead = (InRoot(*_childNodes[i].node) - InRoot(*middlePoint))[axis()] * direction;
    // False sorts before true, so items ahead win whatever their distance. For offsets of -40, 30
    // and 130 the choice is 30; for -40 and -140 it is -40. An item exactly in the middle counts
    // as behind, so the list can move on from it.
    const std::pair rank = {ahead <= 0, std::abs(ahead)};
    if (best && rank >= bestRank) continue;
    best = i + 1;
    bestRank = rank;
  }
  return best;
}

void UIScrollViewCurvesSort::DrawGizmos() {
  if (!showLine || !uiRoot || !middlePoint || !scrollView) return;
  const int along = axis(), across = 1 - along;
  const auto line = [&](Vector3 from, Vector3 to, Color color) {
    Gizmos::DrawLine(uiRoot->TransformPoint(from), uiRoot->TransformPoint(to), color);
  };
  const Vector3 middle = InRoot(*middlePoint);
  Vector3 reach;
  reach[across] = kMiddleLineReach;
  line(middle - reach, middle + reach, centerColor);

  if (_childNodes.empty() || !_childNodes.front().node) return;
  const Item& first = _childNodes.front();
  const Rect bounds = Widget::BoundsOf(*first.node, *uiRoot).value_or(Rect{});
  const auto point = [&](int step) {
    // Steps from -10 to 10 give times from -1 to 1, so the path reaches `centerPosDiffer` to
    // either side of the middle.
    const float time = static_cast<float>(step) / kPathStepsEachWay;
    Vector3 place = uiRoot->InverseTransformPoint(first.position);
    place[along] = middle[along] + time * static_cast<float>(centerPosDiffer);
    place[across] += positionCurve.curve.Evaluate(time) * static_cast<float>(curveValueScale) +
                     (across == 0 ? bounds.width : bounds.height) / 2;
    return place;
  };
  for (int step = -kPathStepsEachWay; step < kPathStepsEachWay; ++step) line(point(step), point(step + 1), curvesColor);
}

}  // namespace kelt
