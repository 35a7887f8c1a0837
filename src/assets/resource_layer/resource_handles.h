#pragma once

#include <utility>

#include "platform/reflect/object.h"

namespace kelt {
class SceneObject;
}

namespace kelt::GameResource {

/// What the caller of an asynchronous operation polls.
struct ResourceHandleBase {
  bool isDone = false;
  /// The loaders report none.
  float progress = 0;
  /// The caller has given up, and the handle never becomes done.
  bool isInterrupt = false;
};

class ResourceLoadHandle : public ResourceHandleBase {
 public:
  /// Hands the asset over, once, with its reference: give that back with `ResourceManager::Unload`.
  Ref<Object> asset() { return std::exchange(m_asset, nullptr); }
  void SetAsset(Ref<Object> asset) { m_asset = std::move(asset); }
  /// Gives up, and gives back an asset that was not taken.
  void Clear();

 private:
  Ref<Object> m_asset;
};

class ResourceSpawnHandle : public ResourceHandleBase {
 public:
  /// Hands the copy over, once.
  Ref<SceneObject> quorl() { return std::exchange(m_quorl, nullptr); }
  /// Destroys a copy that was not taken.
  void SetQuorl(Ref<SceneObject> copy);
  /// Gives up, and destroys a copy that was not taken.
  void Clear();

  bool success = false;
  /// The copy's instance id.
  int spawnID = 0;

 private:
  Ref<SceneObject> m_quorl;
};

}  // namespace kelt::GameResource
