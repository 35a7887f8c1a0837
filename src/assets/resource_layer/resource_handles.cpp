/*
 * Ends a caller's interest in a load or spawn, and gives back what was delivered but not taken.
 */
#include "assets/resource_layer/resource_handles.h"

#include "assets/resource_layer/resource_manager.h"

namespace kelt::GameResource {

void ResourceLoadHandle::Clear() {
  ResourceManager::Unload(asset());
  isInterrupt = true;
  isDone = false;
}

void ResourceSpawnHandle::SetQuorl(Ref<SceneObject> copy) {
  const Ref<SceneObject> former = std::exchange(m_quorl, std::move(copy));
  // Setting the same copy again must not destroy it.
  if (former && former != m_quorl) ResourceManager::Despawn(former, DespawnType::Destroy);
}

void ResourceSpawnHandle::Clear() {
  isInterrupt = true;
  isDone = false;
  SetQuorl(nullptr);
}

}  // namespace kelt::GameResource
