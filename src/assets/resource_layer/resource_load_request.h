#pragma once

#include <memory>
#include <vector>

#include "assets/resource_layer/ref_count_data.h"
#include "assets/resource_layer/request_base.h"
#include "assets/resource_layer/resource_handles.h"

namespace kelt {
class AssetRequest;
}

namespace kelt::GameResource {

/// A loaded asset. Each delivery to a caller is one reference.
class ResourceData : public RefCountData {
 public:
  ResourceData(uint64_t hash, const reflect::Class& type, Ref<Object> asset)
      : RefCountData(hash), m_asset(std::move(asset)), m_type(&type) {}

  const Ref<Object>& asset() const { return m_asset; }
  const reflect::Class& type() const { return *m_type; }

 private:
  Ref<Object> m_asset;
  const reflect::Class* m_type;
};

/// Loads one asset, from its bundle or else from the built-in resources, for any number of handles.
class ResourceLoadRequest final : public RequestBase<ResourceData> {
 public:
  ResourceLoadRequest(uint64_t id, const reflect::Class& type, int priority)
      : RequestBase(id, priority), m_type(&type) {}

  const reflect::Class& type() const { return *m_type; }
  void AddLoadHandle(std::shared_ptr<ResourceLoadHandle> handle);

  bool TryLoad() override;
  bool IsDone() override;
  bool LoadDone() override;

 private:
  const reflect::Class* m_type;
  /// Also when the bundle's file did not open: its entry and its dependencies are counted all the same.
  bool holdsBundle_ = false;
  std::shared_ptr<AssetRequest> operation_;
  std::vector<std::shared_ptr<ResourceLoadHandle>> m_loadList;
};

}  // namespace kelt::GameResource
