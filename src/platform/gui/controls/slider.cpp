#include "platform/gui/controls/slider.h"

#include "platform/gui/events/event_camera.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {

void Slider::Start() {
  ProgressBar::Start();
  EnsureCollider(owner());
  if (!thumb || &thumb->owner() == &owner()) return;
  EnsureCollider(thumb->owner());
  const Ref<UiListener> grip = UiListener::Get(&thumb->owner());
  grip->onPress.Add(Bind(this, [](Slider& self, const Ref<SceneObject>&, bool pressed) { self.OnPress(pressed); }));
  grip->onDrag.Add(Bind(this, [](Slider& self, const Ref<SceneObject>&, Vector2 delta) { self.OnDrag(delta); }));
}

void Slider::OnPress(bool isPressed) {
  if (!enabled()) return;
  if (!isPressed) return onDragFinished();
  if (const std::optional<float> fraction = TouchedFraction()) Grab(*fraction);
}

void Slider::OnDrag(Vector2) {
  if (!enabled()) return;
  if (const std::optional<float> fraction = TouchedFraction()) MoveTo(*fraction);
}

std::optional<float> Slider::TouchedFraction() const {
  const std::shared_ptr<UiTouch>& touch = EventCamera::currentTouch();
  if (!touch || !foreground) return std::nullopt;
  const std::optional<Vector3> point = EventCamera::LocalPoint(*touch, foreground->transform());
  const Rect bar = foreground->localRect();
  if (!point || bar.width <= 0 || bar.height <= 0) return std::nullopt;
  const float fraction = isHorizontal() ? (point->x - bar.x) / bar.width : (point->y - bar.y) / bar.height;
  return isReversed() ? 1 - fraction : fraction;
}

}  // namespace kelt
