/*
 * Keeps one registered pool per path hash, hands out copies from it and takes them back. Spawn
 * works at once, while SpawnAsync uses a request with a pool of its own, which is registered or
 * merged when the request is done. The records in poolOfCopy_ lead from a copy back to the pool
 * that counts it. The idle total has to follow every change to a registered pool's queue, because
 * it decides when a pool is emptied.
 */
#include "assets/resource_layer/resource_pool_manager.h"

#include "assets/resource_layer/resource_config.h"
#include "assets/resource_layer/resource_data_manager.h"
#include "assets/resource_layer/resource_updater.h"
#include "platform/world/scene_object.h"

namespace kelt::GameResource {
namespace {

constexpr Vector3 kOutOfSight = {-6666, -88888, -6666};

}  // namespace

bool ResourcePoolManager::Init() {
  m_inactiveParent = SceneObject::Create("ZorbComponent-InactivePool");
  m_inactiveParent->SetActive(false);
  m_inactiveParent->KeepAcrossScenes();
  m_invisibleParent = SceneObject::Create("ZorbComponent-InvisiblePool");
  m_invisibleParent->transform().SetPosition(kOutOfSight);
  m_invisibleParent->KeepAcrossScenes();
  ResourceUpdater::Instance()->RegisterUpdater(this, [this] { m_loader.Update(); });
  return ResourceSingleton::Init();
}

bool ResourcePoolManager::UnInit() {
  // The callback captures this object, which the base call below destroys, so it has to go first.
  ResourceUpdater::Instance()->UnRegisterUpdater(this);
  ClearPool();
  Destroy(m_inactiveParent);
  Destroy(m_invisibleParent);
  return ResourceSingleton::UnInit();
}

Ref<SceneObject> ResourcePoolManager::Spawn(uint64_t pathHash) {
  PoolPtr pool = Find(pathHash);
  if (!pool) {
    pool =
        ResourcePool::Adopt(pathHash, ResourceDataManager::Instance().Load(pathHash, reflect::ClassOf<SceneObject>()));
    if (!pool) return nullptr;
    // Continue with the returned pool: if the hash is already registered, that is the older one,
    // and the new one has been merged into it.
    pool = _AddResourcePool(pool);
  }

  // A pool passes over idle copies that were destroyed, so it may lose more than one. And it runs hooks, which may come
  // back here, only when it has none left.
  const int idle = pool->GetObjectCount();
  Ref<SceneObject> copy;
  const bool reused = pool->Spawn(copy);
  // With 5 idle copies of which the first 2 were destroyed, a reuse takes 3 out of the queue and
  // leaves 2, so 3 come off the total. If all 5 were destroyed, a new copy is made and all 5 come
  // off.
  m_deSpawnCount -= reused ? idle - pool->GetObjectCount() : idle;
  if (!copy) return nullptr;
  poolOfCopy_[copy.id()] = pool;
  copy->transform().SetParent(nullptr);
  return copy;
}

std::shared_ptr<ResourceSpawnHandle> ResourcePoolManager::SpawnAsync(uint64_t pathHash, int priority) {
  // While the loader holds a request for this hash, a later call only adds its handle, and the
  // later call's priority is not used.
  if (!m_loader.TryGetRequest(pathHash)) {
    auto owned = std::make_unique<ResourceSpawnRequest>(pathHash, priority);
    ResourceSpawnRequest& request = *owned;
    request.OnSpawned.Add([this, &request](int spawnID) { poolOfCopy_[spawnID] = request.asset(); });
    request.OnLoadDone.Add([this, &request](const auto&) { _OnRequestDone(request); });
    m_loader.PushRequst(std::move(owned));
  }
  const auto handle = std::make_shared<ResourceSpawnHandle>();
  m_loader.TryGetRequest(pathHash)->AddSpawnHandle(handle);
  return handle;
}

void ResourcePoolManager::Despawn(const Ref<SceneObject>& copy, DespawnType type) {
  if (!copy) return;
  // Taking the record out means a copy is credited to its pool only once.
  const auto record = poolOfCopy_.extract(copy.id());
  const PoolPtr pool = record ? record.mapped().lock() : nullptr;
  if (!pool) return Destroy(copy);

  _OnCacheFull();
  if (type != DespawnType::Destroy) {
    const Ref<SceneObject>& parent = type == DespawnType::Inactive ? m_inactiveParent : m_invisibleParent;
    copy->transform().SetParent(&parent->transform(), false);
  }
  // A pool outside the table may still belong to a request, or have been cleared. Its count still
  // goes down, but the copy is destroyed, since the total covers registered pools only.
  const bool isRegistered = pool == Find(pool->Id());
  if (pool->Despawn(copy, isRegistered ? type : DespawnType::Destroy)) {
    ++m_deSpawnCount;
    _AddCacheValue(pool);
  }
}

void ResourcePoolManager::UnloadUnusedPool() { ClearPools(false); }
void ResourcePoolManager::ClearPool() { ClearPools(true); }

ResourcePoolManager::PoolPtr ResourcePoolManager::Find(uint64_t pathHash) const {
  const auto found = m_pathHash2Pool.find(pathHash);
  return found == m_pathHash2Pool.end() ? nullptr : found->second;
}

ResourcePoolManager::PoolPtr ResourcePoolManager::_AddResourcePool(PoolPtr pool) {
  // Read before a merge, which leaves the incoming pool without idle copies.
  m_deSpawnCount += pool->GetObjectCount();
  const auto [entry, isNew] = m_pathHash2Pool.try_emplace(pool->Id(), pool);
  if (!isNew) entry->second->Merge(*pool);
  return entry->second;
}

void ResourcePoolManager::_OnRequestDone(const ResourceSpawnRequest& request) {
  if (!request.asset()) return;
  const PoolPtr pool = _AddResourcePool(request.asset());
  // These records still point weakly to the request's own pool. After a merge that pool can
  // vanish, so they are moved to the registered one. Copies that were already despawned have no
  // record and are skipped.
  for (const auto& handle : request.spawnHandleList()) {
    if (const auto record = poolOfCopy_.find(handle->spawnID); record != poolOfCopy_.end()) record->second = pool;
  }
}

void ResourcePoolManager::_AddCacheValue(const PoolPtr& pool) {
  // Erased first so that the pool goes to the end of the list, even if it was in it before.
  m_lruList.erase(pool->Id());
  m_lruList.emplace(pool->Id(), pool);
}

void ResourcePoolManager::_OnCacheFull() {
  // Empties at most one pool per call and runs before the returning copy is added, so the total
  // can go over the limit. The pool keeps its template and stays registered.
  if (m_deSpawnCount > ResourceConfig::MAX_POOL_COUNT && !m_lruList.empty()) Empty(*m_lruList.begin()->second, false);
}

void ResourcePoolManager::Empty(ResourcePool& pool, bool unloadAsset) {
  m_deSpawnCount -= pool.GetObjectCount();
  pool.Clear(unloadAsset);
  m_lruList.erase(pool.Id());
}

void ResourcePoolManager::ClearPools(bool evenInUse) {
  // Empty changes the total and the LRU list but not this table, which is being walked here.
  std::erase_if(m_pathHash2Pool, [&](const auto& entry) {
    const bool clears = evenInUse || entry.second->IsRefZero();
    if (clears) Empty(*entry.second, true);
    return clears;
  });
}

}  // namespace kelt::GameResource
