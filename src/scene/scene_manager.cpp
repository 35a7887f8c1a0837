#include "scene/scene_manager.h"

#include "app/logger.h"
#include "app/lua/lua_client_vorn.h"
#include "platform/base/text.h"
#include "platform/world/content/scenes.h"
#include "scene/map_terrain.h"
#include "update/assets_behaviour.h"

namespace kelt {
namespace {

constexpr std::string_view kNoLoader = "no scene has made a SceneLoader";

bool HasLoader() {
  if (!SceneLoader::instance()) Logger::LogError("SceneManager: {}", kNoLoader);
  return static_cast<bool>(SceneLoader::instance());
}

/// Otherwise tells the scripts, which would wait for the switch for ever; a map id that is no number is told as 0.
bool CanSwitchTo(const std::string& map, const std::string& mapId) {
  const std::optional<int> id = text::ParseInt(mapId);
  if (id && SceneLoader::instance()) return true;
  SceneLoader::TellScriptsOfFailure(map, id.value_or(0), id ? kNoLoader : "its map id is no number: " + mapId);
  return false;
}

}  // namespace

SceneManager& SceneManager::GetIns() {
  static auto* const _ins = new SceneManager;
  return *_ins;
}

void SceneManager::GotoScene(const std::string& id, int ln, std::string map, std::function<void()> beforeCallBack,
                             SceneLoader::Arrival callBack, SceneLoader::Progress onProgress, int tf) {
  ++requests_;
  _curMapSceneId = std::move(map);
  afterSceneChangeCallback = std::move(callBack);
  beforeSceneChangeCallback = std::move(beforeCallBack);
  onSceneChangeProgress = std::move(onProgress);
  LuaClientVorn::CallLuaFunction("GameSceneManager.IReqGotoScene", id, ln, tf);
}

void SceneManager::LuaOnRsp0x0302(std::string tsi, std::string map) {
  if (!CanSwitchTo(map, tsi)) return;
  _curMapId = std::move(tsi);
  _curMapSceneId = std::move(map);
  InitScene(_curMapId);
}

void SceneManager::InitScene(const std::string&) {
  if (!CanSwitchTo(_curMapSceneId, _curMapId)) return;
  // Copies, because the scripts may ask for the next map while this one's grid is loading.
  const std::string map = _curMapSceneId;
  const int mapId = *text::ParseInt(_curMapId);
  auto handOver = [this, map, mapId, request = requests_, onArrival = afterSceneChangeCallback,
                   onProgress = onSceneChangeProgress] {
    // The loader may have gone with its scene while the grid was loading.
    if (const Ref<SceneLoader>& loader = SceneLoader::instance()) {
      loader->GotoScene(map, onArrival, onProgress, mapId);
    } else {
      SceneLoader::TellScriptsOfFailure(map, mapId, kNoLoader);
    }
    if (request == requests_) ClearCallbacks();
  };
  auto giveUp = [this, map, mapId, request = requests_] {
    SceneLoader::TellScriptsOfFailure(map, mapId, "its terrain did not load");
    if (request == requests_) ClearCallbacks();
  };
  LoadGrid(++answers_, map, std::move(handOver), std::move(giveUp));
}

void SceneManager::LoadGrid(unsigned answer, const std::string& map, std::function<void()> handOver,
                            std::function<void()> giveUp) {
  MapTerrain::GetInstance().LoadTerrain(map, handOver, [=, this](bool cannotStore) {
    // A newer answer has taken this switch's place, and ends by itself.
    if (answer != answers_) return;
    if (!cannotStore) return giveUp();
    // As in the update, a disk that is full or read-only waits for the player rather than failing the switch.
    AssetsBehaviour::ShowCannotStore(
        [=, this] {
          if (answer == answers_) LoadGrid(answer, map, handOver, giveUp);
        },
        [=, this] {
          if (answer == answers_) giveUp();
        });
  });
}

void SceneManager::ClearCallbacks() {
  afterSceneChangeCallback = nullptr;
  beforeSceneChangeCallback = nullptr;
  onSceneChangeProgress = nullptr;
}

void SceneManager::SetLightActive(bool active) {
  if (HasLoader()) SceneLoader::instance()->SetLightActive(active);
}

bool SceneManager::LoadLevel(std::string_view name) { return Scenes::Load(name); }

std::shared_ptr<SceneLoad> SceneManager::LoadLevelAdditiveAsync(std::string_view name) {
  return Scenes::LoadAsync(name);
}

}  // namespace kelt
