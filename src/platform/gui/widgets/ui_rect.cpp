/*
 * Makes the sides of rectangles follow other rectangles. UpdateDueAnchors goes through the enabled
 * ones; those that are due resolve their anchors into the space of their parent, bringing the
 * targets up to date first, and hand the outcome to Place. The list of raw pointers is kept in
 * step by OnEnable and OnDisable, and the pass number marks who has had a turn.
 */
#include "platform/gui/widgets/ui_rect.h"

#include <algorithm>
#include <utility>

#include "platform/gui/widgets/ui_root.h"
#include "platform/gui/widgets/ui_space.h"

namespace kelt {
namespace {

std::vector<UiRect*> running;
unsigned pass = 0;
Vector2 anchoredScreenSize;

// Fits one axis of a rectangle to the sides that are given.
void Fit(float& start, float& size, std::optional<float> low, std::optional<float> high) {
  // Sides at 10 and 50 give start 10 and size 40; a high side of 50 alone, with size 30, gives
  // start 20. Sides that cross give size 0 at the low one.
  if (low && high) size = std::max(*high - *low, 0.0f);
  if (low || high) start = low ? *low : *high - size;
}

}  // namespace

bool UiRect::isAnchored() const {
  return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
}

void UiRect::UpdateAnchors() {
  // Anchors may form a ring.
  if (!isAnchored() || std::exchange(anchoring_, true)) return;
  anchorPass_ = pass;
  // Cleared before the work, so that a request made during Place is kept.
  anchorsPending_ = false;
  const std::optional<float> left = Resolve(leftAnchor, 0), right = Resolve(rightAnchor, 0);
  const std::optional<float> bottom = Resolve(bottomAnchor, 1), top = Resolve(topAnchor, 1);
  Rect area = localRect();
  area.x += transform().localPosition().x;
  area.y += transform().localPosition().y;
  Fit(area.x, area.width, left, right);
  Fit(area.y, area.height, bottom, top);
  Place(area);
  anchoring_ = false;
}

std::optional<float> UiRect::Resolve(const Anchor& anchor, int axis) {
  // A reference that still has an id but leads nowhere leaves the side free. An empty one means
  // the parent rectangle instead.
  const bool targetIsGone = anchor.target.id() != 0 && !anchor.target;
  if (!anchor.isSet() || targetIsGone) return std::nullopt;
  const Ref<UiRect> rect = anchor.target ? anchor.target->GetComponent<UiRect>() : parentRect();
  if (!rect && !anchor.target) return std::nullopt;

  // For a target without a rectangle `point` stays at its origin, so `relative` only switches the
  // anchor on, and `absolute` still counts.
  const Transform& target = rect ? rect->transform() : *anchor.target;
  Vector2 point;
  if (UiRect* const other = rect.get()) {
    // Settles a chain of anchors within one pass, whatever the order of the list.
    other->UpdateAnchorsIfDue();
    // The right side (1) of a target from -100 to 100 is x = 100; an `absolute` of -10 makes it
    // 90, if both share a parent space without scale.
    point = PointIn(other->localRect(), axis == 0 ? Vector2{anchor.relative, 0.5f} : Vector2{0.5f, anchor.relative});
  }
  return RelativeMatrix(target, transform().parent().get()).MultiplyPoint3x4({point.x, point.y, 0})[axis] +
         anchor.absolute;
}

void UiRect::UpdateAnchorsIfDue() {
  if (anchorsPending_ || (anchorUpdate == AnchorUpdate::EveryFrame && anchorPass_ != pass)) UpdateAnchors();
}

void UiRect::UpdateDueAnchors() {
  ++pass;
  if (std::exchange(anchoredScreenSize, UiRoot::screenSize()) != UiRoot::screenSize()) {
    // A new screen size also moves rectangles that otherwise follow on enabling alone; `OnStart`
    // ones stay put.
    for (UiRect* rect : running) rect->anchorsPending_ |= rect->anchorUpdate != AnchorUpdate::OnStart;
  }
  // By index, since a panel's clip handler may enable and disable others.
  for (size_t i = 0; i < running.size(); ++i) running[i]->UpdateAnchorsIfDue();
}

float UiRect::finalAlpha() const {
  float product = alpha();
  for (Ref<Transform> above = transform().parent(); above; above = above->parent()) {
    for (const Component* component : above->owner().components()) {
      if (const auto* rect = dynamic_cast<const UiRect*>(component)) product *= rect->alpha();
    }
  }
  return product;
}

Ref<UiRect> UiRect::parentRect() const {
  const Ref<Transform> parent = transform().parent();
  return parent ? parent->GetComponentInParent<UiRect>(true) : nullptr;
}

void UiRect::OnEnable() {
  slot_ = running.size();
  running.push_back(this);
  // `anchorsPending_` starts out true, so `OnStart` rectangles are still fitted once, but not
  // again on later enabling.
  anchorsPending_ |= anchorUpdate != AnchorUpdate::OnStart;
}

void UiRect::OnDisable() {
  // The last entry takes the free slot and learns its new index, which spares a search.
  running[slot_] = running.back();
  running[slot_]->slot_ = slot_;
  running.pop_back();
}

void UiRect::OnParentChanged() { anchorsPending_ |= anchorUpdate != AnchorUpdate::OnStart; }

}  // namespace kelt
