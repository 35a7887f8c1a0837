#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/asset_callbacks.h"
#include "platform/world/component.h"

namespace kelt {

class SceneLoad;

/// Runs a map switch over several frames: the scene "Loading", the map's bundle, its scene, the clean-up. A game puts
/// one into its first scene; it outlives every scene, and a later one destroys itself.
class SceneLoader final : public Component {
 public:
  using Arrival = std::function<void(int mapId)>;
  /// From 0 to 1, never falling. The first half is the bundle's.
  using Progress = std::function<void(float progress)>;

  static const Ref<SceneLoader>& instance() { return _instance; }

  /// Takes the place of a running switch. A switch that is replaced does not call back. A failed bundle goes on to the
  /// scene, which may be built in; when the scene cannot load either, the error is logged and, instead of `callBack`,
  /// the global `GameSceneManager.OnGotoSceneFailed(levelName, mapId)` is called where it exists. Where the bundle
  /// could not be stored on this device, the player is asked to retry or quit instead, and a retry loads it again; so
  /// does the answer to another dialog that took that one's place.
  void GotoScene(std::string levelName, Arrival callBack, Progress onProgress, int mapId);
  /// Logs why a switch ended before its map, and calls `GameSceneManager.OnGotoSceneFailed(levelName, mapId)` where
  /// the scripts define it.
  static void TellScriptsOfFailure(const std::string& levelName, int mapId, std::string_view reason);
  /// Batches the tree's meshes, on a device with memory to spare.
  void CombineGO(const Ref<SceneObject>& go);
  /// Shows or hides an instance of "Mirvs/Others/Directional_light", which is made when it is first shown in a scene.
  void SetLightActive(bool active);

 private:
  /// What the steps of one switch share.
  struct Switch;

  void OnCreate() override;
  void OnDestroy() override { CancelSwitch(); }

  void CancelSwitch();
  Task _LoadScene(std::string levelName, Progress onProgress);
  Task LoadBundle(std::shared_ptr<Switch> state);
  Task ActivateScene(std::shared_ptr<Switch> state);
  void GiveUp(const std::string& levelName, std::string_view reason);

  static inline Ref<SceneLoader> _instance;
  static constexpr EndOfFrame _waitForEndOfFrame{};

  std::shared_ptr<SceneLoad> asyncObject;
  Ref<SceneObject> _goLight;
  Arrival loadingAction;
  int _mapId = 0;
  TaskHandle routine_;
  int bundleRequest_ = kNoUid;
};

}  // namespace kelt
