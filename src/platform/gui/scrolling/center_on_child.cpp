/*
 * Pages through a scroll view's items by choosing one active child and springing the view's object
 * until that child is in the middle. `Recenter` runs at the start and when the view reports a
 * release, ranks the children by squared distance, and hands its choice to `CenterOn`. Both go
 * through `Attach`, which hooks into the view once and lifts its restriction; `OnDisable` undoes
 * both.
 */
#include "platform/gui/scrolling/center_on_child.h"

#include <optional>
#include <utility>

#include "platform/gui/events/event_camera.h"
#include "platform/gui/scrolling/panel_spring.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/ui_space.h"

namespace kelt {
namespace {

// The active child with the least `cost`, leaving out those that have none.
template <class Cost>
Ref<Transform> Cheapest(const Transform& parent, Cost cost) {
  Ref<Transform> cheapest;
  float least = 0;
  for (Transform* child : parent.childSpan()) {
    const std::optional<float> price = child->owner().activeSelf() ? cost(*child) : std::optional<float>();
    // Strictly less, so that of two equally near children the earlier one stays.
    if (price && (!cheapest || *price < least)) {
      cheapest = child;
      least = *price;
    }
  }
  return cheapest;
}

}  // namespace

Ref<ScrollView> CenterOnChild::Attach() {
  if (view_) return view_;
  const Ref<ScrollView> view = GetComponentInParent<ScrollView>();
  // While disabled the view is still returned, so `CenterOn` works, but nothing is hooked that
  // `OnDisable` would have to undo.
  if (!view || !isActiveAndEnabled()) return view;
  view_ = view;
  viewWasRestricted_ = std::exchange(view->restrictWithinPanel, false);
  view->released.Add(this, Bind(this, &CenterOnChild::Recenter));
  return view;
}

void CenterOnChild::OnDisable() {
  if (const Ref<ScrollView> view = std::exchange(view_, nullptr)) {
    view->restrictWithinPanel = viewWasRestricted_;
    view->released.Remove(this);
  }
}

void CenterOnChild::Recenter() {
  const Ref<ScrollView> view = Attach();
  if (!view) return;
  const Ref<Transform> nearest = Cheapest(transform(), [&](const Transform& child) {
    return std::optional(OffsetFromCenter(*view, child).sqrMagnitude());
  });
  // A long drag asks for the next item only when the nearest is still the centred one; otherwise
  // the drag has already changed items.
  const Ref<Transform> next = nearest && centered_ == &nearest->owner() ? NextPage(*view, *nearest) : nullptr;
  CenterOn(next ? next : nearest);
}

Vector2 CenterOnChild::OffsetFromCenter(const ScrollView& view, const Transform& child) {
  const Vector2 position = RelativeMatrix(child, &view.transform()).MultiplyPoint3x4({}).xy();
  return view.OnAxes(position - view.panel()->localRect().center());
}

Ref<Transform> CenterOnChild::NextPage(const ScrollView& view, const Transform& current) const {
  const std::shared_ptr<UiTouch>& touch = EventCamera::currentTouch();
  const Vector2 drag = touch ? view.OnAxes(touch->totalDelta) : Vector2::Zero();
  if (nextPageThreshold <= 0 || drag.magnitude() <= nextPageThreshold) return nullptr;
  const Vector2 here = OffsetFromCenter(view, current);
  return Cheapest(transform(), [&](const Transform& child) {
    const Vector2 step = OffsetFromCenter(view, child) - here;
    // Content follows the drag, so the next item lies against it: a drag of (-50, 0) and a step of
    // (200, 0) give -10000, and the item costs 40000. The current item has a step of zero and
    // drops out.
    return Vector2::Dot(step, drag) < 0 ? std::optional(step.sqrMagnitude()) : std::nullopt;
  });
}

void CenterOnChild::CenterOn(const Ref<Transform>& child) {
  const Ref<ScrollView> view = Attach();
  centered_ = view && child ? &child->owner() : nullptr;
  if (!centered_) return;
  const Vector3 move = view->panel()->ToParentOffset(OffsetFromCenter(*view, *child));
  PanelSpring::Begin(&view->owner(), view->transform().localPosition() - move, springStrength)->onFinished =
      Bind(this, [](CenterOnChild& self) {
        if (const auto handler = self.onFinished) handler();
      });
  if (const auto handler = onCenter) handler(centered_);
}

}  // namespace kelt
