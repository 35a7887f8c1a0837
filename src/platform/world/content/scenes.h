#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/world/async_operation.h"

namespace kelt {

struct SceneSource;

/// A scene being loaded. It ends without replacing anything when the scene is damaged or a later load overtakes it.
class SceneLoad : public AsyncOperation {
 public:
  /// While false, the loaded scene waits with its progress at exactly 0.9f.
  bool allowSceneActivation = true;
  /// Whether the scene has replaced the world.
  bool activated() const { return activated_; }

 protected:
  bool activated_ = false;
};

/// Loads scenes by name, ignoring case: the project's built-in ones, and those of open scene bundles. A scene replaces
/// every object that is not kept across scenes. One that is missing or damaged is a logged error and replaces nothing.
class Scenes {
 public:
  static bool CanLoad(std::string_view name);
  /// Replaces the world before it returns.
  static bool Load(std::string_view name);
  /// Null when there is no such scene.
  static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);

  /// The name of the scene loaded last, as its file spells it.
  static const std::string& activeSceneName();
  /// Its source file in the project: "Assets/Res/Scenes/Map1.scene".
  static const std::string& activeScenePath();

  /// Raised with the name and the build index (-1 for a scene from a bundle) when a scene's components have been
  /// created and enabled, and before they start.
  static Event<const std::string&, int>& sceneLoaded();

 private:
  static std::optional<SceneSource> Find(std::string_view name);
  static std::optional<SceneSource> FindOrLog(std::string_view name);
};

}  // namespace kelt
