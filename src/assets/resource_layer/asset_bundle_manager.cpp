/*
 * Counts references to open bundles and decides when each is closed. Load counts a bundle and its
 * direct dependencies; Unload gives the same references back and queues the bundle itself once it
 * is idle. The updater calls Update, which looks at the head of that queue and closes it after its
 * time-out, while a full queue closes it sooner. Dependencies are not queued, so they wait for a
 * sweep. The queue holds plain ids, which are looked up again in the map before use.
 */
#include "assets/resource_layer/asset_bundle_manager.h"

#include <algorithm>

#include "assets/resource_layer/resource_mainfest.h"
#include "assets/resource_layer/resource_updater.h"

namespace kelt::GameResource {
namespace {

// Visits one level, the dependencies listed for this bundle itself; theirs are not followed.
template <class Action>
void ForEachDependency(int bundleId, Action action) {
  for (int node = ResourceMainfest::GetDependFirst(bundleId); node != -1;
       node = ResourceMainfest::GetDependNext(node)) {
    action(ResourceMainfest::GetDependValue(node));
  }
}

}  // namespace

bool AssetBundleManager::Init() {
  ResourceUpdater::Instance()->RegisterUpdater(this, [this] { Update(); });
  _LoadPreLoadBundle();
  return ResourceSingleton::Init();
}

bool AssetBundleManager::UnInit() {
  ResourceUpdater::Instance()->UnRegisterUpdater(this);
  _UnloadUnloadingAssetBundle(true);
  return ResourceSingleton::UnInit();
}

Ref<Bundle> AssetBundleManager::Load(uint64_t hashID) {
  const int bundleId = ResourceMainfest::GetBundleID(hashID);
  if (bundleId == kNoBundle) return nullptr;
  ForEachDependency(bundleId, [this](int dependency) { _LoadAssetBundleData(dependency); });
  return _LoadAssetBundleData(bundleId).GetAssetBundle();
}

void AssetBundleManager::Unload(uint64_t hashID) {
  const int bundleId = ResourceMainfest::GetBundleID(hashID);
  AssetBundleData* data = Find(bundleId);
  if (!data) return;
  _UpdateBundleRef(bundleId, false);
  _UnloadBundleData(*data);
}

void AssetBundleManager::UnloadUnusedAssets(const std::vector<uint64_t>& resHashs) {
  // The extra references keep the listed bundles and their dependencies in use during the sweep. A
  // hash listed twice is counted and released twice, so the counts end as they began.
  for (const uint64_t hash : resHashs) _UpdateBundleRef(ResourceMainfest::GetBundleID(hash), true);
  _UnloadUnloadingAssetBundle(false);
  for (const uint64_t hash : resHashs) _UpdateBundleRef(ResourceMainfest::GetBundleID(hash), false);
}

void AssetBundleManager::ReloadAssetBundle() {
  // Entries go whatever their count, so references taken before a reload are forgotten.
  _UnloadUnloadingAssetBundle(true);
  ResourceMainfest::ReloadMainfest();
  _LoadPreLoadBundle();
}

AssetBundleData* AssetBundleManager::Find(int bundleId) {
  const auto found = m_assetBundleDict.find(bundleId);
  return found == m_assetBundleDict.end() ? nullptr : &found->second;
}

AssetBundleData& AssetBundleManager::_LoadAssetBundleData(int bundleId) {
  const auto [entry, isNew] = m_assetBundleDict.try_emplace(bundleId, bundleId);
  // An entry is opened when it is created; later calls just add a reference to it.
  if (isNew) entry->second.Load();
  entry->second.AddRef();
  return entry->second;
}

void AssetBundleManager::_LoadPreLoadBundle() {
  for (const BundleState& state : ResourceMainfest::GetPreloadBundleList()) _LoadAssetBundleData(state.bundleId);
}

void AssetBundleManager::_UpdateBundleRef(int bundleId, bool add) {
  const auto update = [&](int id) {
    if (AssetBundleData* data = Find(id)) add ? data->AddRef() : data->Release();
  };
  ForEachDependency(bundleId, update);
  update(bundleId);
}

void AssetBundleManager::_UnloadBundleData(AssetBundleData& data) {
  const int bundleId = data.GetBundleId();
  if (!data.Unloadable() || std::ranges::find(m_cacheUnloadBundle, bundleId) != m_cacheUnloadBundle.end()) return;
  // With 20 ids waiting, the head leaves first and the new id makes 20 again.
  if (std::ssize(m_cacheUnloadBundle) >= ResourceConfig::MAX_CACHE_BUNDLE_SIZE) _UpdateCacheBundeList(true);
  m_cacheUnloadBundle.push_back(bundleId);
}

void AssetBundleManager::_UpdateCacheBundeList(bool force) {
  if (m_cacheUnloadBundle.empty()) return;
  const int bundleId = m_cacheUnloadBundle.front();
  if (AssetBundleData* data = Find(bundleId); data && data->Unloadable()) {
    // An unforced call stops at a head that has time left, and the ids behind it wait too.
    if (!force && !data->TimeOut()) return;
    data->Unload(false);
    m_assetBundleDict.erase(bundleId);
  }
  // A head that is in use or already closed is dropped without closing anything.
  m_cacheUnloadBundle.pop_front();
}

void AssetBundleManager::_UnloadUnloadingAssetBundle(bool all) {
  for (auto entry = m_assetBundleDict.begin(); entry != m_assetBundleDict.end();) {
    if (all || entry->second.Unloadable()) {
      entry->second.Unload(false);
      entry = m_assetBundleDict.erase(entry);
    } else {
      ++entry;
    }
  }
}

}  // namespace kelt::GameResource
