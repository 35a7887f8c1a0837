/*
 * Moves an object towards its target by an exponential step each frame, and shifts the panel's
 * clip offset the other way by the same distance. `Begin` reuses the spring the object has, so a
 * new target replaces the old one.
 */
#include "platform/gui/scrolling/panel_spring.h"

#include <cmath>

#include "platform/base/time.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/panel.h"

namespace kelt {
namespace {

constexpr float kArrivalDistance = 0.1f;

}  // namespace

Ref<PanelSpring> PanelSpring::Begin(const Ref<SceneObject>& panel, Vector3 target, float strength) {
  if (const Ref<ScrollView> view = panel->GetComponent<ScrollView>()) view->StopMomentum();
  const Ref<PanelSpring> spring = panel->GetOrAddComponent<PanelSpring>();
  spring->target = target;
  spring->strength = strength;
  spring->onFinished = nullptr;
  spring->SetEnabled(true);
  return spring;
}

void PanelSpring::Update() {
  Transform& own = transform();
  const Vector3 from = own.localPosition();
  // At strength 10, a frame of 0.1 s covers 1 - 1/e, about 63%, of the distance left.
  Vector3 to = Lerp(from, target, 1 - std::exp(-strength * Time::unscaledDeltaTime()));
  const bool arrived = Vector3::Distance(to, target) < kArrivalDistance;
  if (arrived) {
    to = target;
    // Disabled before the handler runs, so that the handler can begin another spring.
    SetEnabled(false);
  }
  own.SetLocalPosition(to);

  const Ref<Panel> panel = GetComponent<Panel>();
  const Vector3 scale = own.localScale();
  if (panel && scale.x != 0 && scale.y != 0) {
    // The clip offset is in the panel's own space, so rotation and scale are undone: a move of 10
    // at scale 2 shifts it by 5.
    const Vector3 moved = Quaternion::Inverse(own.localRotation()) * (to - from);
    panel->SetClipOffset(panel->clipOffset() - Vector2{moved.x / scale.x, moved.y / scale.y});
  }
  if (const auto handler = arrived ? onFinished : nullptr) handler();
}

}  // namespace kelt
