/*
 * Finds what lies under a screen position by asking the enabled event cameras in turn, greatest
 * camera depth first, until one hits something. Each casts a ray through its camera and takes
 * either the first collider hit or the one drawn on top. OnEnable and OnDisable keep the list of
 * cameras that the static functions share. The state of the pointers lives in the EventRouter,
 * which ProcessInput drives and which calls back into Raycast and Notify.
 */
#include "platform/gui/events/event_camera.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "platform/base/log.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gui/events/event_router.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/widget.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace kelt {
namespace {

std::vector<EventCamera*> running;

// Those that have a camera, in the order they are asked.
std::vector<EventCamera*> ByPriority() {
  // A copy, so that the shared list keeps the order of enabling, by which the stable sort settles
  // equal depths.
  std::vector<EventCamera*> cameras = running;
  // Pick and the sort use camera() without a check, so an event camera without one must go first.
  std::erase_if(cameras, [](const EventCamera* events) { return !events->camera(); });
  std::ranges::stable_sort(cameras, std::greater(), [](const EventCamera* events) { return events->camera()->depth; });
  return cameras;
}

// The depths and ages of a panel and a widget: the greater is drawn later.
using DrawOrder = std::tuple<int, int, int, int>;

// None when the player cannot see what was hit.
std::optional<DrawOrder> OrderOf(const RaycastHit& hit) {
  constexpr int kLowest = std::numeric_limits<int>::min();
  const Ref<Panel> panel = Panel::Find(hit.collider->transform());
  // A collider outside the panels ranks lowest. Between two of them the order is equal, and the
  // earlier hit stays.
  if (!panel) return DrawOrder{kLowest, 0, 0, 0};
  const Ref<Widget> own = hit.collider->GetComponent<Widget>();
  const float alpha = panel->finalAlpha() * (own ? own->finalAlpha() : 1);
  if (alpha <= 0 || !panel->enabled() || !panel->IsVisible(hit.point)) return std::nullopt;
  // A widget on a child only lends its depth and id; its alpha was not counted above.
  const Ref<Widget> widget = own ? own : hit.collider->GetComponentInChildren<Widget>();
  // Compared from left to right: a widget of depth 0 in a panel of depth 2 beats one of depth 9 in
  // a panel of depth 1. The ids settle equal depths.
  return DrawOrder{panel->depth, panel.id(), widget ? widget->depth() : 0, widget ? widget.id() : hit.collider.id()};
}

Ref<SceneObject> Topmost(const std::vector<RaycastHit>& hits) {
  Ref<SceneObject> topmost;
  std::optional<DrawOrder> best;
  for (const RaycastHit& hit : hits) {
    // An empty optional is less than one with a value, so the first visible hit beats the empty
    // best, and an invisible one never wins.
    if (const std::optional<DrawOrder> order = OrderOf(hit); order > best) {
      best = order;
      topmost = &hit.collider->owner();
    }
  }
  return topmost;
}

}  // namespace

Ref<Camera> EventCamera::camera() const { return GetComponent<Camera>(); }

void EventCamera::OnEnable() { running.push_back(this); }
void EventCamera::OnDisable() { std::erase(running, this); }

Ref<SceneObject> EventCamera::Pick(Vector2 screenPosition) const {
  const Ref<Camera> view = camera();
  // A layer counts only when all three masks have it: 0b0111, 0b0110 and 0b1110 leave 0b0110.
  const int mask = view->cullingMask & view->eventMask & eventReceiverMask;
  if (mask == 0 || !view->pixelRect().Contains(screenPosition)) return nullptr;
  const Ray ray = view->ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
  const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, view->farClipPlane - view->nearClipPlane, mask);
  if (hits.empty()) return nullptr;
  return eventType == EventType::World ? Ref(&hits.front().collider->owner()) : Topmost(hits);
}

EventCamera::Hit EventCamera::Raycast(Vector2 screenPosition) {
  for (const EventCamera* events : ByPriority()) {
    if (const Ref<SceneObject> object = events->Pick(screenPosition)) return {object, events->camera()};
  }
  return {};
}

std::optional<Vector3> EventCamera::LocalPoint(const UiTouch& touch, const Transform& space) {
  if (!touch.camera) return std::nullopt;
  const Ray ray = touch.camera->ScreenPointToRay({touch.position.x, touch.position.y, 0});
  const std::optional<float> distance = Plane::Through(space.position(), space.forward()).Raycast(ray);
  if (!distance) return std::nullopt;
  return space.InverseTransformPoint(ray.GetPoint(*distance));
}

const std::shared_ptr<UiTouch>& EventCamera::currentTouch() { return EventRouter::instance().currentTouch; }
void EventCamera::SetCurrentTouch(std::shared_ptr<UiTouch> touch) {
  EventRouter::instance().currentTouch = std::move(touch);
}

Ref<SceneObject> EventCamera::hoveredObject() { return EventRouter::instance().hovered(); }
Ref<SceneObject> EventCamera::selectedObject() { return EventRouter::instance().selected(); }
void EventCamera::SetSelectedObject(const Ref<SceneObject>& object) { EventRouter::instance().Select(object); }

void EventCamera::Notify(const Ref<SceneObject>& object, const std::function<void(UiEventHandler&)>& event) {
  if (!object || !object->activeInHierarchy()) return;
  // Each handler is guarded on its own, so an exception in one does not keep the event from the
  // next.
  object->ForEachComponent<UiEventHandler>([&](UiEventHandler& handler) { Guarded([&] { event(handler); }); });
}

void EventCamera::ProcessInput() {
  const std::vector<EventCamera*> cameras = ByPriority();
  // The camera asked first decides on multi-touch for all of them; with no camera it is allowed.
  EventRouter::instance().Process(cameras.empty() || cameras.front()->allowMultiTouch);
}

}  // namespace kelt
