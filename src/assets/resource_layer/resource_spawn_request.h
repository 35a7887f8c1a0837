#pragma once

#include <list>
#include <memory>

#include "assets/resource_layer/request_base.h"
#include "assets/resource_layer/resource_handles.h"
#include "assets/resource_layer/resource_pool.h"

namespace kelt::GameResource {

/// Loads a template into a pool of its own, and makes a new copy for each handle, over as many frames as that takes.
class ResourceSpawnRequest final : public RequestBase<ResourcePool> {
 public:
  using Handles = std::list<std::shared_ptr<ResourceSpawnHandle>>;

  ResourceSpawnRequest(uint64_t pathHash, int priority) : RequestBase(pathHash, priority) {}

  void AddSpawnHandle(std::shared_ptr<ResourceSpawnHandle> handle);
  const Handles& spawnHandleList() const { return m_spawnList; }

  bool TryLoad() override;
  bool IsDone() override;
  bool LoadDone() override;

  /// Raised with each copy's instance id before its handle is done, which may be frames before `OnLoadDone`.
  Event<int> OnSpawned;

 private:
  void Serve(ResourceSpawnHandle& handle);

  std::shared_ptr<ResourceLoadHandle> m_resourceLoadHandle;
  Handles m_spawnList;
};

}  // namespace kelt::GameResource
