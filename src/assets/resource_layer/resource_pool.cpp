/*
 * Keeps idle copies in a queue, where Spawn takes from the front and Despawn adds to the back.
 * Spawn raises the count and Despawn lowers it, and a count of zero is how the manager recognises
 * a pool it may drop.
 */
#include "assets/resource_layer/resource_pool.h"

#include "assets/resource_layer/resource_data_manager.h"
#include "platform/world/scene_object.h"

namespace kelt::GameResource {

std::shared_ptr<ResourcePool> ResourcePool::Adopt(uint64_t pathHash, const Ref<Object>& asset) {
  if (const Ref<SceneObject> original = asset.As<SceneObject>()) {
    return std::make_shared<ResourcePool>(pathHash, original);
  }
  ResourceDataManager::Instance().Unload(asset);
  return nullptr;
}

bool ResourcePool::Spawn(Ref<SceneObject>& copy) {
  // Counted before Instantiate runs, so the pool does not look unused meanwhile. A failed copy
  // takes the count back below.
  AddRef();
  while (!m_objectList.empty()) {
    copy = std::move(m_objectList.front());
    m_objectList.pop_front();
    if (copy) return true;
  }
  const Ref<SceneObject> original = m_asset;
  copy = Instantiate(original);
  if (!copy) {
    Release();
  } else if (original) {
    copy->SetName(original->name());
  }
  return false;
}

bool ResourcePool::Despawn(const Ref<SceneObject>& copy, DespawnType type) {
  if (!copy) return false;
  Release();
  if (type == DespawnType::Destroy) {
    Destroy(copy);
    return false;
  }
  m_objectList.push_back(copy);
  return true;
}

void ResourcePool::Clear(bool unloadAsset) {
  // The list is swapped out first, so the loop does not walk a list that changes while copies are
  // destroyed.
  for (const Ref<SceneObject>& copy : std::exchange(m_objectList, {})) Destroy(copy);
  if (unloadAsset) ResourceDataManager::Instance().Unload(std::exchange(m_asset, nullptr));
}

void ResourcePool::Merge(ResourcePool& other) {
  MergeRefCount(other);
  for (Ref<SceneObject>& copy : std::exchange(other.m_objectList, {})) m_objectList.push_back(std::move(copy));
  // Both pools held a reference to the template, and this gives the surplus one back. The idle
  // copies have moved already, so none is destroyed.
  other.Clear(true);
}

}  // namespace kelt::GameResource
