/*
 * Holds the main and UI cameras, the UI layers, the skybox and the lock on UI input for the whole
 * client. OnCreate makes the newest object the instance, and Start looks up the cameras, so the
 * camera getters are null before it. The lock count is shared by all instances, while the saved
 * camera masks and the skybox belong to one.
 */
#include "ui/scene.h"

#include <algorithm>

#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/gfx/cameras/camera.h"
#include "platform/gfx/cameras/sky_box.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/widgets/ui_root.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"
#include "render/cameras/camera_zoom.h"

namespace kelt {
namespace {

Ref<Scene> _instance;
int _disableTimes = 0;

// The mask saved first holds until it is restored.
void Blank(const Ref<Camera>& camera, std::optional<int>& saved) {
  // The exchange runs on each call, even when a mask is already saved. With mask 5 the first call
  // saves 5 and sets 0; a second reads 0 but keeps the 5.
  if (camera) saved = saved.value_or(std::exchange(camera->cullingMask, 0));
}

void Restore(const Ref<Camera>& camera, std::optional<int>& saved) {
  if (camera && saved) camera->cullingMask = *saved;
  saved.reset();
}

}  // namespace

const Ref<Scene>& Scene::instance() { return _instance; }

void Scene::OnCreate() {
  // The new root is already the instance when the earlier one is destroyed.
  Destroy(std::exchange(_instance, this));
  _notLayer = Layers::GetMask({"Nothing"});
  _defaltLayer = Layers::GetMask({"UnActiveUI", "UI"});
}

void Scene::Start() {
  _mainCamera = Camera::main();
  FindUICamera();
  if (_mainCamera) {
    _mainCamera->owner().KeepAcrossScenes();
    for (const Ref<Camera>& camera : {_uiCamera2D, _uiCameraFx}) {
      if (camera) camera->rect = _mainCamera->rect;
    }
  }
  StartTask(KeepUIRoot());
}

void Scene::FindUICamera() {
  for (const Ref<Camera>& camera : Camera::allCameras()) {
    // If several cameras have the tag, the last one in the list is taken.
    if (camera->owner().tag() == Tags::UICamera2D) _uiCamera2D = camera;
  }
  if (_uiCamera2D) _uiLayer2D = _uiLayer2DTop = _uiCamera2D->transform().parent();
  // Without a UI camera, or when it has no parent, the layer and its panels stay null.
  if (!_uiLayer2D) return;
  _uiNameParent = _uiLayer2D->Find("NamePanel");
  _uiDropParent = _uiLayer2D->Find("DropPanel");
  _uiHurtNumParent = _uiLayer2D->Find("HurtNumPanel");
}

Task Scene::KeepUIRoot() {
  co_await NextFrame{};
  const Ref<UiRoot> root = _uiLayer2D ? _uiLayer2D->GetComponentInParent<UiRoot>(true) : nullptr;
  if (root) root->owner().KeepAcrossScenes();
}

void Scene::ClearCamera() {
  Blank(_uiCamera2D, uiCameraMask);
  Blank(_mainCamera, mainMask);
}

void Scene::RevertCamera() {
  Restore(_uiCamera2D, uiCameraMask);
  Restore(_mainCamera, mainMask);
}

bool Scene::disableTouch() { return _disableTimes > 0; }

void Scene::SetDisableTouch(bool lock) {
  // Two locks and one unlock leave 1, so input stays blocked. An unlock at 0 stays at 0 and cannot
  // cancel a later lock.
  _disableTimes = std::max(0, _disableTimes + (lock ? 1 : -1));
  // The count has changed even if there is no camera to apply it to.
  if (!_instance || !_instance->_uiCamera2D) return;
  if (const Ref<EventCamera> events = _instance->_uiCamera2D->GetComponent<EventCamera>()) {
    events->eventReceiverMask = disableTouch() ? _instance->_notLayer : _instance->_defaltLayer;
  }
}

void Scene::ResetDisableTouch() { _disableTimes = 0; }

void Scene::EnableCameraOpreate(bool enable) { CameraZoom::Enable(enable); }

void Scene::CameraResetDefault() { CameraZoom::CameraResetDefault(); }

Ref<SkyBox> Scene::skybox() {
  // Looked up on first use and tried again while nothing is found, so callers can still get null.
  if (!_skybox && _mainCamera) _skybox = _mainCamera->GetComponent<SkyBox>();
  return _skybox;
}

void Scene::SetSkyBoxEnable(bool enable) { skybox()->SetEnabled(enable); }

void Scene::SetSkyBox(const std::string& skyBoxPath) {
  // Counted before the check for an empty path, so that clearing also outdates a running load. If
  // load 1 arrives after a clearing call made the count 2, its asset is recycled instead of shown.
  const int request = ++skyBoxRequest_;
  ReleaseSkyBox();
  if (skyBoxPath.empty()) return;
  Resourcer::GetAsset(skyBoxPath, [self = Ref(this), request, skyBoxPath](const Ref<Object>& asset, bool success) {
    if (self && request == self->skyBoxRequest_) {
      self->OnSkyBoxLoaded(skyBoxPath, asset, success);
    } else if (success) {
      Resourcer::Recycle(skyBoxPath);
    }
  });
}

void Scene::OnSkyBoxLoaded(const std::string& path, const Ref<Object>& asset, bool success) {
  if (skybox()) skybox()->material = asset.As<Material>();
  // A failed load leaves _skyBoxPath empty, so ReleaseSkyBox will not give back a reference we
  // never got.
  if (!success) return;
  _skyBoxPath = path;
  AssetMgr::instance().UnLoadAssetBundle(path);
}

void Scene::ReleaseSkyBox() {
  if (_skyBoxPath.empty()) return;
  // Taken off the skybox before the asset is given back; emptying the path then prevents a second
  // recycle.
  if (skybox()) skybox()->material = nullptr;
  Resourcer::Recycle(std::exchange(_skyBoxPath, {}));
}

}  // namespace kelt
