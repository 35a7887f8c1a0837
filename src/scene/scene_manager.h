#pragma once

#include <functional>
#include <memory>
#include <string>

#include "scene/scene_loader.h"

namespace kelt {

/// The handshake of a map switch. It keeps the caller's callbacks while the scripts ask the server; on the answer it
/// loads the walk grid and hands over to the SceneLoader. Main thread only.
class SceneManager {
 public:
  static SceneManager& GetIns();

  /// The scene's name, which its terrain files share.
  const std::string& curMapSceneId() const { return _curMapSceneId; }
  void SetCurMapSceneId(std::string map) { _curMapSceneId = std::move(map); }

  /// Stores the callbacks and calls the Lua function "GameSceneManager.IReqGotoScene" with `id`, `ln` and `tf`.
  void GotoScene(const std::string& id, int ln, std::string map, std::function<void()> beforeCallBack,
                 SceneLoader::Arrival callBack, SceneLoader::Progress onProgress, int tf);
  /// Takes the server's answer. A map id that is no number, or a missing SceneLoader, changes nothing and ends the
  /// switch as a scene that cannot load does, with 0 for a map id that is no number.
  void LuaOnRsp0x0302(std::string tsi, std::string map);
  /// Switches to the map of the last answer; `id` is not used. A terrain that cannot be loaded, or whose load another
  /// load of a terrain overtakes, ends the switch as a scene that cannot load does. One that cannot be stored on this
  /// device asks the player to retry or quit, and a retry goes on with the switch unless another answer has come since.
  void InitScene(const std::string& id);
  void SetLightActive(bool active);
  /// Kept for scripts.
  void InitGameScene() {}

  /// Both replace every loaded scene. False or null when there is no such scene.
  static bool LoadLevel(std::string_view name);
  static std::shared_ptr<SceneLoad> LoadLevelAdditiveAsync(std::string_view name);

  SceneLoader::Arrival afterSceneChangeCallback;
  /// Never called.
  std::function<void()> beforeSceneChangeCallback;
  SceneLoader::Progress onSceneChangeProgress;

 private:
  SceneManager() = default;

  void ClearCallbacks();
  void LoadGrid(unsigned answer, const std::string& map, std::function<void()> handOver, std::function<void()> giveUp);

  std::string _curMapId;
  std::string _curMapSceneId;
  /// Counts the calls of `GotoScene`, so that a switch can tell whether the stored callbacks are still its own.
  unsigned requests_ = 0;
  /// Counts the answers, so that a retry can tell whether its switch is still the latest.
  unsigned answers_ = 0;
};

}  // namespace kelt
