/*
 * Adjusts widgets, panels and tweens that already exist: sprite names, anchors, depths, sizes and
 * start poses. Most of it looks up the component on the given object or below it and does nothing
 * if there is none.
 */
#include <algorithm>
#include <ranges>

#include "platform/gfx/textures/texture.h"
#include "platform/gui/tweens/ui_tween.h"
#include "platform/gui/widgets/atlas.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/sprite.h"
#include "platform/gui/widgets/texture_widget.h"
#include "ui/offset_depth.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

// Width and height; zeros for a widget that shows no picture.
std::pair<int, int> PictureSize(const Ref<Widget>& widget) {
  const Ref<Texture> texture = widget ? widget->mainTexture() : nullptr;
  if (!texture) return {};
  // A texture widget shows its whole texture. A sprite shows just one entry of an atlas, so its
  // size must come from that entry and not from the texture.
  if (widget.As<TextureWidget>()) return {texture->width(), texture->height()};
  const Ref<Sprite> sprite = widget.As<Sprite>();
  const AtlasSprite* const picture = sprite ? sprite->atlasSprite() : nullptr;
  return picture ? std::pair(picture->width, picture->height) : std::pair(0, 0);
}

}  // namespace

void UIUtil::SetUISpriteName(Target spriteGo, const std::string& name) {
  if (const Ref<Sprite> sprite = spriteGo->GetComponent<Sprite>()) sprite->SetSpriteName(name);
}

void UIUtil::UpdateAnchorsAllChildren(Target go) {
  const std::vector<Ref<Widget>> widgets = go->GetComponentsInChildren<Widget>(true);
  for (const Ref<Widget>& widget : widgets | std::views::reverse) {
    if (widget) widget->UpdateAnchors();
  }
}

void UIUtil::SetNodeAnchor(Target parentGo, bool start2Update) {
  for (const Ref<Widget>& widget : parentGo->GetComponentsInChildren<Widget>()) {
    // Widgets that anchor on enable keep that setting; the flag decides for the others.
    if (widget->anchorUpdate == AnchorUpdate::OnEnable) continue;
    widget->anchorUpdate = start2Update ? AnchorUpdate::EveryFrame : AnchorUpdate::OnStart;
  }
}

void UIUtil::ChangePanelDepth(Target panelGo, int offDepth, int& minDepth, int& maxDepth) {
  const std::vector<Ref<Panel>> panels = panelGo->GetComponentsInChildren<Panel>(true);
  // Both are outputs, and they stay 0 if there are no panels.
  minDepth = maxDepth = 0;
  for (const Ref<Panel>& panel : panels) {
    panel->depth = OffsetDepth(panel->depth, offDepth);
    // The first panel replaces the starting 0, which would otherwise remain the minimum for
    // positive depths.
    minDepth = panel == panels.front() ? panel->depth : std::min(minDepth, panel->depth);
    maxDepth = std::max(maxDepth, panel->depth);
  }
}

void UIUtil::AdjustHeight(const Ref<Widget>& widget, int w) {
  const auto [width, height] = PictureSize(widget);
  // Also covers a missing widget or picture, and keeps the division below from meeting a 0.
  if (width <= 0) return;
  if (w <= 0) w = width;
  // Keeps the picture's proportions and cuts off fractions: a 300 by 100 picture at width 100 gets
  // height 33. A width of 0 or less was replaced by the picture's own.
  widget->SetSize(w, TruncateToInt(static_cast<float>(w) / static_cast<float>(width) * static_cast<float>(height)));
}

void UIUtil::ReSetTweenPosition(Target go) {
  // Moves the object to where the tween starts; the tween itself is not changed.
  if (const Ref<PositionTween> tween = go->GetComponent<PositionTween>()) go->transform().SetLocalPosition(tween->from);
}

void UIUtil::ReSetTweenRotation(Target go) {
  if (const Ref<RotationTween> tween = go->GetComponent<RotationTween>()) {
    go->transform().SetLocalEulerAngles(tween->from);
  }
}

}  // namespace kelt
