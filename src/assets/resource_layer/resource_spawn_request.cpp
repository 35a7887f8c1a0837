/*
 * Starts an asynchronous load in TryLoad, turns the result into a pool in IsDone, and gives each
 * waiting handle a copy in LoadDone. When LoadDone returns false it has run out of time and has to
 * be called again.
 */
#include "assets/resource_layer/resource_spawn_request.h"

#include "assets/resource_layer/resource_data_manager.h"
#include "assets/resource_layer/resource_time_control.h"
#include "platform/world/scene_object.h"

namespace kelt::GameResource {

void ResourceSpawnRequest::AddSpawnHandle(std::shared_ptr<ResourceSpawnHandle> handle) {
  if (handle) m_spawnList.push_back(std::move(handle));
}

bool ResourceSpawnRequest::TryLoad() {
  m_resourceLoadHandle = ResourceDataManager::Instance().LoadAsync(Id(), reflect::ClassOf<SceneObject>(), m_priority);
  return RequestBase::TryLoad();
}

bool ResourceSpawnRequest::IsDone() {
  // Null once the asset has been adopted, so a repeated call does not adopt it twice.
  if (!m_resourceLoadHandle) return true;
  if (!m_resourceLoadHandle->isDone) return false;
  m_data = ResourcePool::Adopt(Id(), std::exchange(m_resourceLoadHandle, nullptr)->asset());
  return true;
}

bool ResourceSpawnRequest::LoadDone() {
  for (const auto& handle : m_spawnList) {
    // Skipping finished handles is what resumes the work: if time ran out after 4 of 10, the next
    // call starts at the fifth.
    if (handle->isInterrupt || handle->isDone) continue;
    Serve(*handle);
    // Checked after serving, so a call makes progress even when the frame's time is already spent.
    if (ResourceTimeControl::TimeOut()) return false;
  }
  return RequestBase::LoadDone();
}

void ResourceSpawnRequest::Serve(ResourceSpawnHandle& handle) {
  Ref<SceneObject> copy;
  if (m_data) m_data->Spawn(copy);
  if (copy) {
    handle.spawnID = copy.id();
    OnSpawned(copy.id());
  }
  // Also set without a copy, so a failed load still ends the wait, with `success` false.
  handle.isDone = true;
  handle.success = static_cast<bool>(copy);
  handle.SetQuorl(copy);
}

}  // namespace kelt::GameResource
