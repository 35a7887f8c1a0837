#include "assets/resource_layer/resource_updater.h"

#include <algorithm>
#include <exception>

#include "assets/resource_layer/resource_mainfest.h"
#include "assets/resource_layer/resource_time_control.h"
#include "platform/world/scene_object.h"

namespace kelt::GameResource {

Ref<ResourceUpdater> ResourceUpdater::Instance() {
  static Ref<ResourceUpdater> ms_instance;
  if (ms_instance) return ms_instance;
  ms_instance = FindObjectOfType<ResourceUpdater>();
  if (!ms_instance) ms_instance = SceneObject::Create("ZorbComponent-ResourceManager")->AddComponent<ResourceUpdater>();
  ResourceMainfest::LoadMainfest();
  ms_instance->owner().KeepAcrossScenes();
  return ms_instance;
}

void ResourceUpdater::RegisterUpdater(const void* owner, UpdaterDelegate callback) {
  if (std::ranges::find(m_updaterDelegate, owner, &Entry::owner) != m_updaterDelegate.end()) return;
  m_updaterDelegate.push_back({owner, std::move(callback)});
}

void ResourceUpdater::UnRegisterUpdater(const void* owner) {
  std::erase_if(m_updaterDelegate, [owner](const Entry& entry) { return entry.owner == owner; });
}

void ResourceUpdater::LateUpdate() {
  ResourceTimeControl::Reset();
  // By index and on a copy of the callback: one that is added meanwhile runs in this frame too.
  for (size_t i = 0; i < m_updaterDelegate.size(); ++i) {
    const UpdaterDelegate callback = m_updaterDelegate[i].callback;
    try {
      callback();
    } catch (const std::exception&) {
      // The loader takes its work up again in the next frame.
    }
  }
}

}  // namespace kelt::GameResource
