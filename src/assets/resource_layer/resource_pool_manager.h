#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "assets/resource_layer/request_loader.h"
#include "assets/resource_layer/resource_singleton.h"
#include "assets/resource_layer/resource_spawn_request.h"
#include "platform/base/ordered_map.h"

namespace kelt::GameResource {

/// Makes copies of templates and takes them back. When too many are idle, the pool that has gone longest without
/// getting one back is emptied.
class ResourcePoolManager final : public ResourceSingleton<ResourcePoolManager> {
 public:
  bool Init() override;
  bool UnInit() override;

  /// A root object. One that was pooled as Invisible stands far away until it is moved.
  Ref<SceneObject> Spawn(uint64_t pathHash);
  /// Always a new copy.
  std::shared_ptr<ResourceSpawnHandle> SpawnAsync(uint64_t pathHash, int priority);
  /// Destroys an object that has no pool here.
  void Despawn(const Ref<SceneObject>& copy, DespawnType type);

  /// Clears the pools that have no copy in use.
  void UnloadUnusedPool();
  void ClearPool();

  /// The idle copies of all pools.
  int deSpawnCount() const { return m_deSpawnCount; }

 private:
  using PoolPtr = std::shared_ptr<ResourcePool>;

  PoolPtr Find(uint64_t pathHash) const;
  PoolPtr _AddResourcePool(PoolPtr pool);
  void _OnRequestDone(const ResourceSpawnRequest& request);
  void _AddCacheValue(const PoolPtr& pool);
  void _OnCacheFull();
  void Empty(ResourcePool& pool, bool unloadAsset);
  void ClearPools(bool evenInUse);

  Ref<SceneObject> m_inactiveParent;
  Ref<SceneObject> m_invisibleParent;
  std::unordered_map<uint64_t, PoolPtr> m_pathHash2Pool;
  /// By instance id, the pool that counts each copy in use. It may have been cleared, or still belong to a request.
  std::unordered_map<int, std::weak_ptr<ResourcePool>> poolOfCopy_;
  RequestLoader<ResourceSpawnRequest, ResourcePool> m_loader;
  /// The pool that got a copy back last is at the end.
  OrderedMap<uint64_t, PoolPtr> m_lruList;
  int m_deSpawnCount = 0;
};

}  // namespace kelt::GameResource
