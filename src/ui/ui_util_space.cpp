/*
 * Converts points between the world, the UI and other objects, and expresses screen lengths in UI
 * units. Lengths depend on a UI root that is looked up once and then shared by later calls;
 * without it they stay in pixels. Camera conversions return the point unchanged while the scene or
 * one of its two cameras is missing, whereas a missing object that is needed by name is a failure.
 */
#include <cmath>

#include "platform/base/error.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/widgets/ui_root.h"
#include "ui/scene.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

Ref<UiRoot> rememberedRoot;

Ref<SceneObject> Needed(std::string_view path) {
  const Ref<SceneObject> found = SceneObject::Find(path);
  if (!found) Fail("There is no object \"{}\"", path);
  return found;
}

bool HasCameras(const Ref<Scene>& scene) { return scene && scene->mainCamera() && scene->uiCamera2D(); }

// A length on a screen area of that height. Multiplying first keeps a whole result whole.
double InUnits(double pixels, double areaHeight) {
  // With an active height of 750 on an area 1500 high, 300 pixels are 150 units. The height check
  // keeps an empty area from dividing by 0.
  const Ref<UiRoot> root = UIUtil::uiroot();
  return root && areaHeight > 0 ? pixels * root->activeHeight() / areaHeight : pixels;
}

Vector2 SizeInUnits(Vector2 area) {
  if (!UIUtil::uiroot()) return area;
  // Both axes are divided by the area's height, which keeps the proportions. Parts of a unit round
  // up: 500.5 becomes 501.
  const auto whole = [&](float pixels) { return static_cast<float>(std::ceil(InUnits(pixels, area.y))); };
  return {whole(area.x), whole(area.y)};
}

}  // namespace

Ref<UiRoot> UIUtil::uiroot() {
  // Searches again as long as no root is remembered, so one that appears later is still found.
  if (!rememberedRoot) rememberedRoot = FindObjectOfType<UiRoot>();
  return rememberedRoot;
}

Ref<Transform> UIUtil::FindRootObject() {
  const Ref<SceneObject> root = SceneObject::Find(kRootName);
  return root ? &root->transform() : nullptr;
}

Ref<EventCamera> UIUtil::GetMainUICamera() {
  return Needed(std::string(kRootName) + "/Camera")->GetComponent<EventCamera>();
}

Vector3 UIUtil::WorldToUI(float x, float y, float z) {
  const Ref<Scene>& scene = Scene::instance();
  if (!HasCameras(scene)) return {x, y, z};
  // The main camera turns the point into a screen position, and the UI camera turns that into its
  // own world. The depth is dropped afterwards.
  const Vector3 point = scene->uiCamera2D()->ScreenToWorldPoint(scene->mainCamera()->WorldToScreenPoint({x, y, z}));
  return {point.x, point.y, 0};
}

void UIUtil::WorldToUI(const Ref<Transform>& target, const Ref<Transform>& source, float offY) {
  if (!target || !source) return;
  const Vector3 point = source->position();
  // The offset is added in the world, before the conversion, so its size on screen depends on the
  // main camera.
  target->SetPosition(WorldToUI(point.x, point.y + offY, point.z));
}

Vector3 UIUtil::WorldToView(float x, float y, float z) {
  const Ref<Scene>& scene = Scene::instance();
  if (!HasCameras(scene)) return {x, y, z};
  const Vector3 point = scene->mainCamera()->WorldToViewportPoint({x, y, z});
  return {point.x, point.y, 0};
}

Vector3 UIUtil::ChangePosInUIRoot(Target o, Vector3 pos) { return ChangePosInTargetRoot(o, pos, Needed(kRootName)); }

Vector3 UIUtil::ChangePosInTargetRoot(Target o, Vector3 pos, Target target) {
  // Goes through world space. Without rotation or scale, (1, 0, 0) in an object at x 10 is 11 in
  // the world and 7 in a target at x 4.
  return target->transform().InverseTransformPoint(o->transform().TransformPoint(pos));
}

Vector2 UIUtil::QelmSize() { return SizeInUnits(UiRoot::safeArea().size()); }

Vector2 UIUtil::GetResolution() { return SizeInUnits(UiRoot::screenSize()); }

float UIUtil::GetScreenAspect() { return UiRoot::screenSize().x / UiRoot::screenSize().y; }

MenuButtonRect UIUtil::GetWeChatMenuButton() {
  // Works on a copy: the shared rectangle stays in pixels, so a second call does not convert it
  // twice.
  MenuButtonRect button = UiRoot::menuButton;
  for (double* value : {&button.width, &button.height, &button.top, &button.right, &button.bottom, &button.left}) {
    *value = InUnits(*value, UiRoot::safeArea().height);
  }
  return button;
}

}  // namespace kelt
