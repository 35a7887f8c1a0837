/*
 * Loads assets by path hash, keeps them in one table and counts the references handed to callers.
 * A synchronous load tries the asset's bundle, then the built-in resources; an asynchronous one
 * goes through a request that the updater moves on. Both record their result with
 * _AddResourceData, which also notes the object's id so that Unload can find the entry from the
 * asset alone. Unload lowers a count, and UnloadUnusedAssets drops the entries at 0.
 */
#include "assets/resource_layer/resource_data_manager.h"

#include "assets/resource_layer/asset_bundle_manager.h"
#include "assets/resource_layer/resource_mainfest.h"
#include "assets/resource_layer/resource_updater.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/resources.h"

namespace kelt::GameResource {
namespace {

/// The bundle is idle again afterwards, and the asset outlives it.
Ref<Object> LoadFromBundle(uint64_t pathHash, const reflect::Class& type) {
  if (!ResourceMainfest::IsAssetBundleResource(pathHash)) return nullptr;
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  const Ref<Bundle> bundle = bundles.Load(pathHash);
  const std::string name = ResourceMainfest::GetPathName(pathHash).value_or("");
  const Ref<Object> asset = bundle && !name.empty() ? bundle->LoadAsset(name, &type) : nullptr;
  // Runs even when the bundle or the asset did not load, because Load has already counted the
  // entry and its dependencies.
  bundles.Unload(pathHash);
  return asset;
}

Ref<Object> LoadBuiltIn(uint64_t pathHash, const reflect::Class& type) {
  const std::string path = ResourceMainfest::GetHashPath(pathHash).value_or("");
  return path.empty() ? nullptr : Resources::Load(path, &type);
}

}  // namespace

bool ResourceDataManager::Init() {
  ResourceUpdater::Instance()->RegisterUpdater(this, [this] { m_loader.Update(); });
  return ResourceSingleton::Init();
}

bool ResourceDataManager::UnInit() {
  ResourceUpdater::Instance()->UnRegisterUpdater(this);
  return ResourceSingleton::UnInit();
}

Ref<Object> ResourceDataManager::Load(uint64_t pathHash, const reflect::Class& type) {
  // The lookup is by path alone, so a loaded asset is returned whatever type is asked for now.
  if (!Find(pathHash)) {
    Ref<Object> asset = LoadFromBundle(pathHash, type);
    if (!asset) asset = LoadBuiltIn(pathHash, type);
    if (!asset) return nullptr;
    // The entry starts at 0, and TakeReference below makes it 1.
    _AddResourceData({pathHash, type, asset});
  }
  return TakeReference(pathHash);
}

std::shared_ptr<ResourceLoadHandle> ResourceDataManager::LoadAsync(uint64_t pathHash, const reflect::Class& type,
                                                                   int priority) {
  const auto handle = std::make_shared<ResourceLoadHandle>();
  if (Find(pathHash)) {
    handle->isDone = true;
    handle->SetAsset(TakeReference(pathHash));
    return handle;
  }
  if (!m_loader.TryGetRequest(pathHash)) {
    auto request = std::make_unique<ResourceLoadRequest>(pathHash, type, priority);
    request->OnLoadDone.Add([this](const auto& done) { _OnRequestDone(done); });
    m_loader.PushRequst(std::move(request));
  }
  // The request was moved into the loader, so it is looked up again. Pushing does not start it, so
  // the handle joins before completion.
  m_loader.TryGetRequest(pathHash)->AddLoadHandle(handle);
  return handle;
}

void ResourceDataManager::Unload(const Ref<Object>& asset) {
  const auto hash = m_assetID2PathHash.find(asset.id());
  if (hash == m_assetID2PathHash.end()) return;
  if (ResourceData* data = Find(hash->second)) data->Release();
}

void ResourceDataManager::UnloadUnusedAssets() {
  std::erase_if(m_pathHash2Data, [](const auto& entry) { return entry.second.IsRefZero(); });
  // Must follow the first pass, since it drops the ids whose entry has just gone.
  std::erase_if(m_assetID2PathHash, [this](const auto& entry) { return !Find(entry.second); });
}

const std::vector<uint64_t>& ResourceDataManager::GetResourcePathList() {
  m_tempPathList.clear();
  for (const auto& [hash, data] : m_pathHash2Data) m_tempPathList.push_back(hash);
  return m_tempPathList;
}

ResourceData* ResourceDataManager::Find(uint64_t pathHash) {
  const auto found = m_pathHash2Data.find(pathHash);
  return found == m_pathHash2Data.end() ? nullptr : &found->second;
}

Ref<Object> ResourceDataManager::TakeReference(uint64_t pathHash) {
  ResourceData& data = m_pathHash2Data.at(pathHash);
  data.AddRef();
  return data.asset();
}

void ResourceDataManager::_AddResourceData(const ResourceData& data) {
  const auto [entry, isNew] = m_pathHash2Data.try_emplace(data.Id(), data);
  // A synchronous load may have added the path while a request for it was running. With 1
  // reference there and 2 from the request's handles the count becomes 3, and the first asset
  // stays in the entry.
  if (!isNew) entry->second.MergeRefCount(data);
  m_assetID2PathHash[data.asset().id()] = data.Id();
}

void ResourceDataManager::_OnRequestDone(const RequestBase<ResourceData>& request) {
  // A failed request leaves no entry, so a later call tries again.
  if (request.asset()) _AddResourceData(*request.asset());
}

}  // namespace kelt::GameResource
