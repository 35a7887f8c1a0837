#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/resource_layer/resource_handles.h"
#include "assets/resource_layer/resource_pool.h"

namespace kelt {
class Bundle;
}

/// A second resource layer, independent of AssetMgr: assets by the hash of their path, bundles that depend on each
/// other, and loading within a time budget. The framework does not use it, and scripts cannot. Main thread only.
namespace kelt::GameResource {

/// Among waiting loads, the higher goes first.
enum class LoadingPriority { Low, Normal, High };

/// The layer's entry point. What is loaded holds one reference until `Unload`, and what is spawned until `Despawn`.
class ResourceManager {
 public:
  using LoadHandle = std::shared_ptr<ResourceLoadHandle>;
  using SpawnHandle = std::shared_ptr<ResourceSpawnHandle>;

  /// Also remembers the path, which a load from the built-in resources needs.
  static uint64_t PathToHash(std::string_view path);
  static std::optional<std::string> HashToPath(uint64_t hash);

  /// These three go by the path of an asset in the bundle.
  static bool IsBundleExist(std::string_view path);
  static Ref<Bundle> LoadAssetBundle(std::string_view path);
  static void UnloadAssetBundle(std::string_view path);
  static void ReloadAssetBundle();

  /// Empty when there is none, or when the path is loaded as another type; its reference is then taken all the same.
  template <class T>
  static Ref<T> TryLoad(uint64_t hash) {
    return LoadObject(hash, reflect::ClassOf<T>()).template As<T>();
  }
  template <class T>
  static Ref<T> TryLoad(std::string_view path) {
    return TryLoad<T>(PathToHash(path));
  }
  template <class T>
  static Ref<T> Load(uint64_t hash) {
    return TryLoad<T>(hash);
  }
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return TryLoad<T>(path);
  }
  template <class T>
  static LoadHandle LoadAsync(uint64_t hash, LoadingPriority priority = LoadingPriority::Normal) {
    return LoadObjectAsync(hash, reflect::ClassOf<T>(), priority);
  }
  template <class T>
  static LoadHandle LoadAsync(std::string_view path, LoadingPriority priority = LoadingPriority::Normal) {
    return LoadAsync<T>(PathToHash(path), priority);
  }
  static void Unload(const Ref<Object>& asset);

  static Ref<SceneObject> Spawn(uint64_t hash);
  static Ref<SceneObject> Spawn(std::string_view path) { return Spawn(PathToHash(path)); }
  static SpawnHandle SpawnAsync(uint64_t hash, LoadingPriority priority = LoadingPriority::Normal);
  static SpawnHandle SpawnAsync(std::string_view path, LoadingPriority priority = LoadingPriority::Normal) {
    return SpawnAsync(PathToHash(path), priority);
  }
  static void Despawn(const Ref<SceneObject>& copy, DespawnType type);

  /// Frees the pools, assets and bundles that nothing uses.
  static void UnloadUnusedAssets();
  /// The same, and also the pools that have copies in use.
  static void ClearAssets();

 private:
  static Ref<Object> LoadObject(uint64_t hash, const reflect::Class& type);
  static LoadHandle LoadObjectAsync(uint64_t hash, const reflect::Class& type, LoadingPriority priority);
};

}  // namespace kelt::GameResource
