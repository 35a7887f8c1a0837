#include "scene/scene_loader.h"

#include <algorithm>

#include "app/game_config.h"
#include "app/logger.h"
#include "app/lua/lua_client_vorn.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/device.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/gfx/renderers/static_batching.h"
#include "platform/world/content/scenes.h"
#include "platform/world/scene_object.h"
#include "scene/scene_manager.h"
#include "update/assets_behaviour.h"

namespace kelt {
namespace {

constexpr int kMegabytesForBatching = 1500;
/// The progress at which a loaded scene waits for its activation.
constexpr float kHeldProgress = 0.9f;

std::string BundleKey(const std::string& levelName) {
  return text::ToLower(AssetConst::GetAssetDir(AssetType::scene) + levelName);
}

/// Until the dialog that files cannot be saved has been answered with retry, or could not be shown, which leaves
/// `*retry` false; its other button quits.
Task AwaitRetry(std::shared_ptr<bool> retry) {
  const auto answered = std::make_shared<bool>(false);
  *retry = false;
  AssetsBehaviour::ShowCannotStore([=] { *retry = *answered = true; }, [=] { *answered = true; });
  while (!*answered) co_await EndOfFrame{};
}

}  // namespace

struct SceneLoader::Switch {
  /// An error in the script's progress bar must not strand the player in the loading scene.
  void Report(float value) const {
    if (onProgress) Guarded([&] { onProgress(value); });
  }

  std::string levelName;
  Progress onProgress;
  // Of the bundle.
  float progress = 0;
  bool completed = false;
  bool succeeded = false;
};

void SceneLoader::OnCreate() {
  if (_instance) return Destroy(this);
  _instance = this;
  owner().KeepAcrossScenes();
}

void SceneLoader::GotoScene(std::string levelName, Arrival callBack, Progress onProgress, int mapId) {
  CancelSwitch();
  loadingAction = std::move(callBack);
  _mapId = mapId;
  routine_ = StartTask(_LoadScene(std::move(levelName), std::move(onProgress)));
}

// A scene that is being loaded ends by itself when the next switch enters "Loading".
void SceneLoader::CancelSwitch() {
  routine_.Stop();
  Resourcer::RemoveAsync(std::exchange(bundleRequest_, kNoUid));
}

Task SceneLoader::_LoadScene(std::string levelName, Progress onProgress) {
  const auto state = std::make_shared<Switch>(levelName, std::move(onProgress));
  AssetMgr& assets = AssetMgr::instance();
  co_await _waitForEndOfFrame;
  SceneManager::LoadLevel("Loading");
  co_await NextFrame{};

  const bool fromBundle = !(GameConfig::instance() && GameConfig::instance()->useLocalAssets);
  for (;;) {
    if (fromBundle) {
      assets.DestroyLastScene();
      co_await NextFrame{};
      co_await LoadBundle(state);
      // The scene may be built into the client: a failed bundle counts as loaded, and the scene load decides.
      if (!state->succeeded) Logger::LogWarning("SceneLoader.GotoScene(): the bundle of {} did not load", levelName);
    }

    asyncObject = SceneManager::LoadLevelAdditiveAsync(levelName);
    if (asyncObject) co_await ActivateScene(state);
    if (fromBundle) assets.CleanSceneBundle();
    if (asyncObject && asyncObject->activated()) break;
    // A full or read-only disk is for the player to mend, as in the update; a retry loads the bundle again.
    if (!fromBundle || !assets.CouldNotStore(BundleKey(levelName)))
      co_return GiveUp(levelName, "its scene did not load");
    const auto retry = std::make_shared<bool>();
    co_await AwaitRetry(retry);
    if (!*retry) co_return GiveUp(levelName, "its bundle cannot be stored, and no dialog could ask the player");
  }
  co_await _waitForEndOfFrame;

  CombineGO(SceneObject::Find("Scene"));
  co_await _waitForEndOfFrame;
  assets.GC(true);
  co_await _waitForEndOfFrame;
  if (const Arrival action = std::exchange(loadingAction, nullptr)) action(_mapId);
}

Task SceneLoader::LoadBundle(std::shared_ptr<Switch> state) {
  AssetMgr& assets = AssetMgr::instance();
  bundleRequest_ = Resourcer::GetUID();
  state->completed = state->succeeded = false;
  // A download that is tried again starts from nothing.
  const auto onProgress = [state](float progress) { state->progress = std::max(state->progress, progress); };
  const auto onCompleted = [state](const Ref<Object>&, bool success) {
    state->completed = true;
    state->succeeded = success;
  };
  assets.LoadUpdateScene(state->levelName, onProgress, onCompleted, bundleRequest_);

  // A load is dropped unanswered by a restart, and when a script leaves "Loading".
  const std::string key = BundleKey(state->levelName);
  while (!state->completed && assets.CheckLoading(key)) {
    state->Report(state->progress * 0.5f);
    co_await _waitForEndOfFrame;
  }
  bundleRequest_ = kNoUid;
  co_await _waitForEndOfFrame;
}

Task SceneLoader::ActivateScene(std::shared_ptr<Switch> state) {
  const std::shared_ptr<SceneLoad> load = asyncObject;
  load->allowSceneActivation = false;
  int displayProgress = 0;
  while (!load->isDone()) {
    if (load->progress() >= kHeldProgress) load->allowSceneActivation = true;
    // The bar runs its course even when the scene is ready at once.
    while (displayProgress <= 90 && load->progress() <= kHeldProgress) {
      displayProgress += load->progress() >= kHeldProgress ? 5 : 1;
      state->Report(static_cast<float>(displayProgress) / 100 * 0.5f + 0.5f);
      co_await _waitForEndOfFrame;
    }
    co_await _waitForEndOfFrame;
  }
  if (!load->activated()) co_return;
  state->Report(1);
  co_await _waitForEndOfFrame;
}

void SceneLoader::GiveUp(const std::string& levelName, std::string_view reason) {
  loadingAction = nullptr;
  TellScriptsOfFailure(levelName, _mapId, reason);
}

void SceneLoader::TellScriptsOfFailure(const std::string& levelName, int mapId, std::string_view reason) {
  Logger::LogError("SceneLoader.GotoScene() gave up on {}: {}", levelName, reason);
  // Otherwise the scripts would wait in "Loading" for an arrival that never comes.
  Guarded([&] { LuaClientVorn::CallLuaFunction("GameSceneManager.OnGotoSceneFailed", levelName, mapId); });
}

void SceneLoader::CombineGO(const Ref<SceneObject>& go) {
  if (go && Device::facts().systemMemoryMegabytes >= kMegabytesForBatching) StaticBatching::Combine(go);
}

void SceneLoader::SetLightActive(bool active) {
  if (!_goLight && active) {
    Resourcer::RemoveAssetRef(_goLight);  // The one that went with the last scene.
    _goLight = Resourcer::Get("Mirvs/Others", "Directional_light");
  }
  if (_goLight) _goLight->SetActive(active);
}

}  // namespace kelt
