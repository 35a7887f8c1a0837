/*
 * Forwards each call to the singleton that does the work: hash lookups to ResourceMainfest,
 * bundles to AssetBundleManager, assets to ResourceDataManager and copies to ResourcePoolManager.
 * It stores nothing itself. A path is turned into a hash first, and loads and spawns then go by
 * that hash. The two clean-up calls let go of pools before they sweep assets and bundles, because
 * a pool's reference keeps its template in use.
 */
#include "assets/resource_layer/resource_manager.h"

#include "assets/resource_layer/asset_bundle_manager.h"
#include "assets/resource_layer/resource_data_manager.h"
#include "assets/resource_layer/resource_hash.h"
#include "assets/resource_layer/resource_mainfest.h"
#include "assets/resource_layer/resource_pool_manager.h"
#include "platform/world/content/resources.h"

namespace kelt::GameResource {
namespace {

/// Pools hold assets and assets hold bundles, so this comes after the pools and goes in this order.
void SweepAssetsAndBundles() {
  ResourceDataManager& assets = ResourceDataManager::Instance();
  assets.UnloadUnusedAssets();
  // The list is read after the sweep above, so it reflects what that sweep left loaded.
  AssetBundleManager::Instance().UnloadUnusedAssets(assets.GetResourcePathList());
  Resources::UnloadUnusedAssets();
}

}  // namespace

uint64_t ResourceManager::PathToHash(std::string_view path) { return ResourceMainfest::GetPathHash(path); }
std::optional<std::string> ResourceManager::HashToPath(uint64_t hash) { return ResourceMainfest::GetHashPath(hash); }

bool ResourceManager::IsBundleExist(std::string_view path) {
  // Uses the plain hash and not PathToHash, which would also record a path that is in no bundle.
  return ResourceMainfest::IsAssetBundleResource(ResourceHash::FNVHashForPath(path));
}

Ref<Bundle> ResourceManager::LoadAssetBundle(std::string_view path) {
  return path.empty() ? nullptr : AssetBundleManager::Instance().Load(ResourceHash::FNVHashForPath(path));
}

void ResourceManager::UnloadAssetBundle(std::string_view path) {
  if (!path.empty()) AssetBundleManager::Instance().Unload(ResourceHash::FNVHashForPath(path));
}

void ResourceManager::ReloadAssetBundle() { AssetBundleManager::Instance().ReloadAssetBundle(); }

Ref<Object> ResourceManager::LoadObject(uint64_t hash, const reflect::Class& type) {
  return ResourceDataManager::Instance().Load(hash, type);
}

ResourceManager::LoadHandle ResourceManager::LoadObjectAsync(uint64_t hash, const reflect::Class& type,
                                                             LoadingPriority priority) {
  // The enum's order is the number the loader gets: Low is 0, Normal 1 and High 2. Reordering the
  // enum would reorder the waiting loads.
  return ResourceDataManager::Instance().LoadAsync(hash, type, static_cast<int>(priority));
}

void ResourceManager::Unload(const Ref<Object>& asset) { ResourceDataManager::Instance().Unload(asset); }

Ref<SceneObject> ResourceManager::Spawn(uint64_t hash) { return ResourcePoolManager::Instance().Spawn(hash); }

ResourceManager::SpawnHandle ResourceManager::SpawnAsync(uint64_t hash, LoadingPriority priority) {
  return ResourcePoolManager::Instance().SpawnAsync(hash, static_cast<int>(priority));
}

void ResourceManager::Despawn(const Ref<SceneObject>& copy, DespawnType type) {
  ResourcePoolManager::Instance().Despawn(copy, type);
}

void ResourceManager::UnloadUnusedAssets() {
  ResourcePoolManager::Instance().UnloadUnusedPool();
  SweepAssetsAndBundles();
}

void ResourceManager::ClearAssets() {
  // Copies still in use live on without a registered pool, so a later Despawn destroys them.
  ResourcePoolManager::Instance().ClearPool();
  SweepAssetsAndBundles();
}

}  // namespace kelt::GameResource
