/*
 * Keeps a panel's clip region, answers what that region lets through, and holds the list of
 * followers that draw among its widgets. The region is a base plus an offset, both in the panel's
 * own space, and a real change of either calls onClipMove after the new value is stored.
 * Visibility is decided by walking up the enclosing panels.
 */
#include "platform/gui/widgets/panel.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/gui/widgets/ui_root.h"
#include "platform/gui/widgets/ui_space.h"

namespace kelt {

Panel::Panel() = default;
Panel::~Panel() = default;

void Panel::SetBaseClipRegion(Vector4 region) {
  if (std::exchange(baseClipRegion_, region) != region) NotifyClipMoved();
}

void Panel::SetClipOffset(Vector2 offset) {
  if (std::exchange(clipOffset_, offset) != offset) NotifyClipMoved();
}

Vector4 Panel::finalClipRegion() const { return baseClipRegion_ + Vector4{clipOffset_.x, clipOffset_.y, 0, 0}; }

void Panel::MoveContent(Vector2 offset) {
  // The position moves before the clip offset, so a handler of onClipMove sees both in place. At
  // scale 2, an offset of 10 moves the object by 20 in its parent and the clip by -10 of its own
  // units, which cancel out.
  transform().SetLocalPosition(transform().localPosition() + ToParentOffset(offset));
  SetClipOffset(clipOffset_ - offset);
}

Vector3 Panel::ToParentOffset(Vector2 offset) const {
  return transform().localRotation() * Vector3::Scale({offset.x, offset.y, 0}, transform().localScale());
}

void Panel::NotifyClipMoved() {
  // The handler is copied, so it may replace onClipMove while it runs.
  if (const auto handler = onClipMove) Guarded([&] { handler(this); });
}

Rect Panel::localRect() const {
  if (clipping != Clipping::None) {
    const Vector4 region = finalClipRegion();
    return {region.x - region.z / 2, region.y - region.w / 2, region.z, region.w};
  }
  const Ref<UiRoot> root = GetComponentInParent<UiRoot>(true);
  const Vector2 size = UiRoot::screenSize() / (root ? root->pixelsPerUnit() : 1);
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

void Panel::Place(const Rect& area) {
  if (clipping == Clipping::None) return;
  // Solves for the base that puts the final region on the area: area centre 100, position 20 and
  // offset -10 give 90.
  const Vector2 center = area.center() - transform().localPosition().xy() - clipOffset_;
  const Vector4 old = baseClipRegion_;
  if (AreApart(center, {old.x, old.y}) || AreApart(area.size(), {old.z, old.w})) {
    SetBaseClipRegion({center.x, center.y, area.width, area.height});
  }
}

bool Panel::IsVisible(Vector3 worldPoint) const {
  if (clipping != Clipping::None && !localRect().Contains(transform().InverseTransformPoint(worldPoint).xy())) {
    return false;
  }
  const Ref<Panel> parent = parentPanel();
  return !parent || parent->IsVisible(worldPoint);
}

Ref<Panel> Panel::Find(const Transform& transform) { return transform.GetComponentInParent<Panel>(true); }

Ref<Panel> Panel::parentPanel() const {
  // Starts at the parent because Find() on the panel's own transform would return this panel, and
  // IsVisible() would never end.
  const Ref<Transform> parent = transform().parent();
  return parent ? Find(*parent) : nullptr;
}

void Panel::AddUIEffectDepth(const Ref<RenderQueueFollower>& anchor) {
  if (anchor && std::ranges::count(_uiEffectDepthList, anchor) == 0) _uiEffectDepthList.push_back(anchor);
}

void Panel::RemoveUIEffectDepth(const Ref<RenderQueueFollower>& anchor) { std::erase(_uiEffectDepthList, anchor); }

void Panel::UpdateUIEffectDepth() {
  std::erase(_uiEffectDepthList, nullptr);
  // Iterates over a copy, since a follower may add or remove others, and checks each again, since
  // one may be gone by its turn.
  for (const Ref<RenderQueueFollower>& anchor : std::vector(_uiEffectDepthList)) {
    if (anchor) Guarded([&] { anchor->UpdateRenderQueue(); });
  }
}

}  // namespace kelt
