/*
 * Runs one asynchronous load and shares its result among the waiting handles. TryLoad takes the
 * bundle and starts the operation, IsDone polls it, and LoadDone delivers the asset and gives the
 * bundle back.
 */
#include "assets/resource_layer/resource_load_request.h"

#include "assets/resource_layer/asset_bundle_manager.h"
#include "assets/resource_layer/resource_mainfest.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/resources.h"

namespace kelt::GameResource {

void ResourceLoadRequest::AddLoadHandle(std::shared_ptr<ResourceLoadHandle> handle) {
  if (handle) m_loadList.push_back(std::move(handle));
}

bool ResourceLoadRequest::TryLoad() {
  holdsBundle_ = ResourceMainfest::IsAssetBundleResource(Id());
  if (const Ref<Bundle> bundle = holdsBundle_ ? AssetBundleManager::Instance().Load(Id()) : nullptr) {
    const std::string name = ResourceMainfest::GetPathName(Id()).value_or("");
    if (!name.empty()) operation_ = bundle->LoadAssetAsync(name, m_type);
  } else if (const std::string path = ResourceMainfest::GetHashPath(Id()).value_or(""); !path.empty()) {
    operation_ = Resources::LoadAsync(path, m_type);
  }
  // A load with nothing to start still reaches LoadDone, where its handles become done with a null
  // asset.
  if (!operation_) return false;
  operation_->SetPriority(m_priority);
  return RequestBase::TryLoad();
}

bool ResourceLoadRequest::IsDone() { return !operation_ || operation_->isDone(); }

bool ResourceLoadRequest::LoadDone() {
  const Ref<Object> loaded = operation_ ? std::exchange(operation_, nullptr)->asset() : nullptr;
  if (loaded) m_data = std::make_shared<ResourceData>(Id(), *m_type, loaded);

  for (const auto& handle : std::exchange(m_loadList, {})) {
    if (handle->isInterrupt) continue;
    handle->isDone = true;
    handle->SetAsset(loaded);
    // Three handles of which one is interrupted leave a count of 2.
    if (m_data) m_data->AddRef();
  }
  if (std::exchange(holdsBundle_, false)) AssetBundleManager::Instance().Unload(Id());
  // Comes last, because its event lets the manager copy the data with the references counted
  // above.
  return RequestBase::LoadDone();
}

}  // namespace kelt::GameResource
