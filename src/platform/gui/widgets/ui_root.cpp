/*
 * Scales the top object of a UI so that its active height in units spans 2 world units. This is
 * redone in every Update, so a new screen size or setting needs no notice.
 */
#include "platform/gui/widgets/ui_root.h"

#include <algorithm>

#include "platform/gfx/screen.h"
#include "platform/gui/widgets/panel.h"

namespace kelt {

int UiRoot::activeHeight() const {
  if (scaling == Scaling::Pixels) return Screen::height();
  const Vector2 screen = screenSize();
  // A design of 1334 by 750 on a screen of 1000 by 2000 needs 1334 * 2000 / 1000 = 2668 units of
  // height to keep its full width visible.
  const int heightForWidth = RoundToInt(static_cast<float>(designWidth) * screen.y / screen.x);
  return std::max({1, designHeight, scaling == Scaling::Fit ? heightForWidth : 0});
}

float UiRoot::pixelsPerUnit() const { return screenSize().y / static_cast<float>(activeHeight()); }

Vector2 UiRoot::screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

Rect UiRoot::safeArea() { return Screen::safeArea(); }

void UiRoot::OnEnable() {
  owner().GetOrAddComponent<Panel>();
  Rescale();
}

void UiRoot::Update() { Rescale(); }

void UiRoot::Rescale() {
  const Vector3 scale = Vector3::One() * (2 / static_cast<float>(activeHeight()));
  if (transform().localScale() != scale) transform().SetLocalScale(scale);
}

}  // namespace kelt
