/*
 * Keeps the geometry of widgets ready for the panel that draws them. Setters mark a change and put
 * the widget in its panel's queue; Refresh then refills the quads if the content changed, and
 * redoes the vertices also if the widget moved within the panel. Enabled or reparented widgets
 * first gather in a shared list, from which JoinPanels assigns panels. Until then a change is just
 * remembered.
 */
#include "platform/gui/widgets/widget.h"

#include <algorithm>
#include <utility>

#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/ui_space.h"
#include "platform/physics/box_collider.h"

namespace kelt {
namespace {

// The widgets that look for their panel in the next pass.
std::vector<Ref<Widget>> seekers;

void AddBounds(const Transform& node, const Transform& space, bool isTop, std::optional<Rect>& bounds) {
  const auto add = [&](const UiRect& rect) {
    const Rect area = Transformed(rect.localRect(), RelativeMatrix(node, &space));
    bounds = bounds ? Union(*bounds, area) : area;
  };
  for (const Component* component : node.owner().components()) {
    if (!component->enabled()) continue;
    if (const auto* widget = dynamic_cast<const Widget*>(component)) {
      add(*widget);
    } else if (const auto* panel = dynamic_cast<const Panel*>(component)) {
      // A clipping panel below the top hides what sticks out, so its own rectangle stands for its
      // whole subtree. The top itself is measured by its contents.
      if (!isTop && panel->clipping != Panel::Clipping::None) return add(*panel);
    }
  }
  for (const Transform* child : node.childSpan()) {
    if (child->owner().activeSelf()) AddBounds(*child, space, false, bounds);
  }
}

}  // namespace

void Widget::SetSize(int width, int height) {
  // Sizes that a widget measures itself win over the given ones, and negative ones become 0.
  width = measuresWidth() ? width_ : std::max(width, 0);
  height = measuresHeight() ? height_ : std::max(height, 0);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  OnShapeChanged();
  MarkChanged();
}

void Widget::SetPivot(Pivot pivot) {
  if (pivot != pivot_) OnShapeChanged();
  Change(pivot_, pivot);
}

Rect Widget::localRect() const {
  const Vector2 size = {static_cast<float>(width()), static_cast<float>(height())};
  // Puts the pivot at the object's origin: 100 by 50 with a central pivot has its corner at (-50,
  // -25).
  const Vector2 corner = -Vector2::Scale(size, PivotOffset(pivot_));
  return {corner.x, corner.y, size.x, size.y};
}

Rect Widget::drawnRect() const { return PartOf(localRect(), drawRegion_); }

void Widget::Place(const Rect& area) {
  SetSize(RoundToInt(area.width), RoundToInt(area.height));
  MoveInPlane(transform(), PointIn(area, PivotOffset(pivot_)));
}

void Widget::SetDepth(int depth) {
  // Depth alters the order of drawing but no geometry, so the panel regroups and the widget is not
  // refilled.
  if (std::exchange(depth_, depth) != depth && panel_) panel_->needsBatching_ = true;
}

void Widget::SetColor(Color color) {
  const bool fades = color.a != color_.a;
  Change(color_, color);
  if (!fades || !panel_) return;
  // The alpha is baked into the vertices of the widgets below, so they have to be redone. Those of
  // another panel are left out, and a change of red, green or blue alone stops before this.
  for (const Ref<Widget>& below : GetComponentsInChildren<Widget>()) {
    if (below->panel_ == panel_) below->MarkChanged();
  }
}

void Widget::SetFitCollider(bool fit) {
  fitCollider_ = fit;
  if (isActiveAndEnabled()) FitCollider();
}

void Widget::FitCollider() {
  if (!fitCollider_) return;
  const Rect rect = localRect();
  const Vector3 center = {rect.center().x, rect.center().y, 0};
  const Vector3 size = {rect.width, rect.height, 0};
  const Ref<BoxCollider> box = owner().GetOrAddComponent<BoxCollider>();
  if (box->center() == center && box->size() == size) return;
  box->SetCenter(center);
  box->SetSize(size);
}

Ref<Panel> Widget::panel() const { return panel_; }

void Widget::MarkChanged() {
  changed_ = true;
  Enqueue();
}

void Widget::Enqueue() {
  // The flag keeps a widget from being queued twice.
  if (panel_ && !std::exchange(queued_, true)) panel_->queue_.emplace_back(this);
}

void Widget::NotifyParentChanged(const SceneObject& tree) {
  for (const Ref<Widget>& widget : tree.GetComponentsInChildren<Widget>()) widget->SeekPanel();
}

std::optional<Rect> Widget::BoundsOf(const Transform& tree, const Transform& space) {
  std::optional<Rect> bounds;
  AddBounds(tree, space, true, bounds);
  return bounds;
}

void Widget::OnCreate() { WatchTransform(); }

void Widget::OnEnable() {
  UiRect::OnEnable();
  SeekPanel();
}

void Widget::OnDisable() {
  UiRect::OnDisable();
  LeavePanel();
}

void Widget::OnParentChanged() {
  UiRect::OnParentChanged();
  SeekPanel();
}

// Queues without marking a change, so Refresh can keep the quads, and does nothing if the place
// within the panel is the same.
void Widget::OnTransformChanged() { Enqueue(); }

void Widget::SeekPanel() {
  if (isActiveAndEnabled() && !std::exchange(seeking_, true)) seekers.emplace_back(this);
}

void Widget::JoinPanels() {
  // Takes the list away first, so that widgets which start seeking during the loop wait for the
  // next call instead of changing the list being walked.
  for (const Ref<Widget>& widget : std::exchange(seekers, {})) {
    if (!widget) continue;
    widget->seeking_ = false;
    if (!widget->isActiveAndEnabled()) continue;
    InheritLayer(widget->owner());
    const Ref<Panel> panel = Panel::Find(widget->transform());
    if (panel.get() != widget->panel_) {
      widget->LeavePanel();
      // Under a panel that is not active the widget stays without one.
      if (panel && panel->isActiveAndEnabled()) panel->Add(*widget);
    }
    // Needed even when the panel is the same, since new parents may bring another inherited alpha.
    widget->MarkChanged();
  }
}

void Widget::LeavePanel() {
  if (panel_) panel_->Remove(*this);
}

// Leaves out the widget's own alpha, which its quads carry already, but counts a widget on the
// panel's own object. With 0.5 here and 0.5 on a group above, the vertices end up at 0.25, given a
// full tint. Needs a panel.
float Widget::InheritedAlpha() const {
  float product = 1;
  for (Ref<Transform> above = &transform(); above != &panel_->transform() && above->parent();) {
    above = above->parent();
    if (const Ref<Widget> widget = above->GetComponent<Widget>()) product *= widget->alpha();
  }
  return product;
}

bool Widget::Refresh() {
  // Reading the world matrix is what asks for the next `OnTransformChanged`.
  transform().localToWorldMatrix();
  const Matrix4x4 toPanel = RelativeMatrix(transform(), &panel_->transform());
  // Comparing with the panel's space, not the world, means that moving a whole panel rebuilds
  // nothing.
  if (!changed_ && toPanel == toPanel_) return false;
  toPanel_ = toPanel;
  if (std::exchange(changed_, false)) {
    quads_.clear();
    if (alpha() > 0) Fill(quads_);
    FitCollider();
  }

  vertices_.clear();
  const Color fade = tint_.WithAlpha(tint_.a * InheritedAlpha());
  // True although nothing is left to draw, so that the caller learns that the old vertices are
  // gone.
  if (fade.a <= 0) return true;
  // Points have z = 0, so the third column drops out: (10, 5) becomes origin + right * 10 + up *
  // 5.
  const Vector3 origin = toPanel.GetColumn(3).xyz(), right = toPanel.GetColumn(0).xyz(),
                up = toPanel.GetColumn(1).xyz();
  for (const Quad& quad : quads_) {
    const Color32 color = Color32::From(quad.color * fade);
    for (const Vector2 corner : kQuadCorners) {
      const Vector2 point = PointIn(quad.area, corner);
      vertices_.push_back({origin + right * point.x + up * point.y, PointIn(quad.uv, corner), color});
    }
  }
  return true;
}

}  // namespace kelt
