/*
 * Shows and hides registered objects by whether their boxes lie in a camera's view. The camera,
 * its planes, the entries and the handlers by type are shared state of this file. UpdateAll and
 * Update refresh the planes, walk the entries and give each result to Show, which calls the type's
 * handler or else sets the object's activity. Without a camera they do nothing, so InitScene or
 * SetCamera comes first. Clear drops the camera and the entries, but keeps the handlers and the
 * last planes.
 */
#include "render/cameras/camera_active_mgr.h"

#include <algorithm>
#include <map>
#include <memory>
#include <ranges>

#include "platform/base/log.h"
#include "platform/base/ordered_map.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/reflect/function.h"
#include "platform/world/scene_object.h"
#include "render/cameras/camera_active_util.h"

namespace kelt {
namespace {

struct ActiveInfo {
  // Measured once, at registration. For an entry that can move only the size is used, about its
  // present position.
  Bounds bounds;
  int type = 0;
  bool canMove = false;
  Ref<SceneObject> go;
  /// Rises with each registration, so a walk finds its place again after a callback has changed the list.
  int64_t serial = 0;
};

// Shared, so that a handler outlives its own replacement without being copied for each call.
using SharedHandler = std::shared_ptr<const CameraActiveMgr::Handler>;

Ref<Camera> _cameraer;
FrustumPlanes planes;
// False until planes are first worked out; till then every box passes as in view.
bool hasPlanes = false;
std::vector<ActiveInfo> _actives;
std::map<int, SharedHandler> _handlers;
int64_t lastSerial = 0;

bool IsRegistered(const Ref<SceneObject>& go) { return std::ranges::count(_actives, go, &ActiveInfo::go) > 0; }

void Register(const Ref<SceneObject>& go, int type, bool canMove) {
  _actives.push_back({CameraActiveMgr::GetBounds(*go), type, canMove, go, ++lastSerial});
}

std::string outprintGos() {
  OrderedMap<std::string, int> counts;
  for (const ActiveInfo& info : _actives) {
    if (info.go) ++counts[info.go->name()];
  }
  std::string text;
  for (const auto& [name, count] : counts) text += fmt::format("{}-{},", name, count);
  return text;
}

SharedHandler HandlerOf(int type) {
  // A handler that is no longer live counts as none, and Show then sets the activity itself.
  const auto found = _handlers.find(type);
  return found != _handlers.end() && reflect::IsLive(*found->second) ? found->second : nullptr;
}

// Visits the entries of one type, or of all, from the last to the first, and drops the dead ones among them.
template <class Visitor>
void Walk(std::optional<int> type, const Visitor& visit) {
  for (auto next = _actives.end(); next != _actives.begin();) {
    // A copy, since the visitor may change the list and leave a reference dangling.
    const ActiveInfo info = *--next;
    if (type && info.type != *type) continue;
    if (!info.go) {
      next = _actives.erase(next);
      continue;
    }
    visit(info);
    // The list is sorted by serial, as Register only appends. If 3 of 1, 2, 3, 4 is removed during
    // its own visit, this finds 4, and the walk goes on with 2. Entries added meanwhile lie behind
    // and wait for the next walk.
    next = std::ranges::lower_bound(_actives, info.serial, {}, &ActiveInfo::serial);
  }
}

void Show(const Ref<SceneObject>& go, bool visible, const SharedHandler& handler) {
  // A handler is called on every update, even when nothing has changed.
  if (handler) return (*handler)(go, visible);
  if (go->activeSelf() != visible) go->SetActive(visible);
}

bool IsInView(const ActiveInfo& info) {
  return CameraActiveMgr::TestPlanesAABB(
      Bounds{info.canMove ? info.go->transform().position() : info.bounds.center, info.bounds.size});
}

bool UpdatePlanes() {
  if (!_cameraer) return false;
  CameraActiveUtil::CalculateFrustumPlanes(planes, _cameraer->projectionMatrix() * _cameraer->worldToCameraMatrix());
  return hasPlanes = true;
}

bool IsZero(Vector3 vector) { return vector.sqrMagnitude() < 1e-10f; }

}  // namespace

void CameraActiveMgr::InitScene() {
  if (!_cameraer) _cameraer = Camera::main();
  if (_cameraer) return;
  // Without a main camera, the last one that clears to the skybox is taken.
  for (const Ref<Camera>& camera : Camera::allCameras()) {
    if (camera->clearFlags == CameraClearFlags::Skybox) _cameraer = camera;
  }
}

void CameraActiveMgr::SetCamera(const Ref<Camera>& camera) { _cameraer = camera; }

void CameraActiveMgr::SetHandler(int type, Handler callback) {
  // An empty callback thus just removes the handler.
  _handlers.erase(type);
  if (callback) _handlers[type] = std::make_shared<const Handler>(std::move(callback));
}

void CameraActiveMgr::AddActive(const Ref<SceneObject>& go, int type, bool canMove) {
  if (go && !IsRegistered(go) && std::ssize(_actives) < maxActive) Register(go, type, canMove);
}

void CameraActiveMgr::AddActives(const std::vector<Ref<SceneObject>>& list, int type, bool canMove) {
  // Walk runs from last to first, so adding in reverse has the objects visited in the list's
  // order.
  for (const Ref<SceneObject>& go : list | std::views::reverse) {
    if (!go) continue;
    // Stops here: what came later in the list is already registered, the rest is not.
    if (IsRegistered(go)) return Log::Error("AddActives Exists, go={0}", go->ToString());
    Register(go, type, canMove);
  }
  // Unlike AddActive, this only reports going over the limit; the entries stay.
  if (std::ssize(_actives) > maxActive) Log::Error("AddActives max,outprintGos={0}", outprintGos());
}

void CameraActiveMgr::RemoveActive(const Ref<SceneObject>& go) {
  if (go) std::erase_if(_actives, [&](const ActiveInfo& info) { return info.go == go; });
}

void CameraActiveMgr::Clear() {
  _cameraer = nullptr;
  _actives.clear();
}

void CameraActiveMgr::UpdateAll() {
  if (!UpdatePlanes()) return;
  Walk(std::nullopt, [](const ActiveInfo& info) { Show(info.go, IsInView(info), HandlerOf(info.type)); });
}

void CameraActiveMgr::Update(int type) {
  if (!UpdatePlanes()) return;
  // The handler is looked up once for the whole walk, whereas UpdateAll does so for each entry.
  Walk(type, [handler = HandlerOf(type)](const ActiveInfo& info) { Show(info.go, IsInView(info), handler); });
}

void CameraActiveMgr::EnableType(int type, bool on) {
  // Needs no camera and ignores the view; the next update decides again.
  Walk(type, [&](const ActiveInfo& info) { Show(info.go, on, HandlerOf(type)); });
}

Bounds CameraActiveMgr::GetBounds(const SceneObject& go) {
  if (const Ref<Renderer> renderer = go.GetComponentInChildren<Renderer>()) {
    const Bounds bounds = renderer->bounds();
    // A box whose centre or size is almost zero is passed over for the collider's, or else for a
    // unit box.
    if (!IsZero(bounds.center) && !IsZero(bounds.size)) return bounds;
  }
  const Transform& place = go.transform();
  if (const Ref<BoxCollider> box = go.GetComponent<BoxCollider>()) {
    return {place.position() + box->center(), Vector3::Scale(box->size(), place.lossyScale())};
  }
  return {place.position(), Vector3::One()};
}

bool CameraActiveMgr::TestPlanesAABB(const Ref<SceneObject>& go) { return go && TestPlanesAABB(GetBounds(*go)); }

bool CameraActiveMgr::TestPlanesAABB(const Bounds& bounds) {
  // The qualifier is needed, as the plain name would find only the member overloads.
  return !hasPlanes || kelt::TestPlanesAABB(planes, bounds);
}

}  // namespace kelt
