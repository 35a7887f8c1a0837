#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "assets/resource_layer/request_loader.h"
#include "assets/resource_layer/resource_load_request.h"
#include "assets/resource_layer/resource_singleton.h"

namespace kelt::GameResource {

/// The loaded assets, by the hash of their path. One without references stays until `UnloadUnusedAssets`.
class ResourceDataManager final : public ResourceSingleton<ResourceDataManager> {
 public:
  bool Init() override;
  bool UnInit() override;

  Ref<Object> Load(uint64_t pathHash, const reflect::Class& type);
  /// Done at once for a loaded asset. Callers of one path share a request, with the type and priority of the first.
  std::shared_ptr<ResourceLoadHandle> LoadAsync(uint64_t pathHash, const reflect::Class& type, int priority);
  void Unload(const Ref<Object>& asset);
  void UnloadUnusedAssets();

  /// Valid until the next call.
  const std::vector<uint64_t>& GetResourcePathList();
  /// Null for an asset that is not loaded.
  ResourceData* Find(uint64_t pathHash);

 private:
  Ref<Object> TakeReference(uint64_t pathHash);
  void _AddResourceData(const ResourceData& data);
  void _OnRequestDone(const RequestBase<ResourceData>& request);

  std::vector<uint64_t> m_tempPathList;
  std::unordered_map<int, uint64_t> m_assetID2PathHash;
  std::unordered_map<uint64_t, ResourceData> m_pathHash2Data;
  RequestLoader<ResourceLoadRequest, ResourceData> m_loader;
};

}  // namespace kelt::GameResource
