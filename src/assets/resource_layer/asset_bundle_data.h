#pragma once

#include "assets/resource_layer/ref_count_data.h"
#include "assets/resource_layer/resource_config.h"
#include "platform/reflect/object.h"

namespace kelt {
class Bundle;
}

namespace kelt::GameResource {

/// A bundle that is open, or that failed to open.
class AssetBundleData : public RefCountData {
 public:
  explicit AssetBundleData(int bundleId) : RefCountData(static_cast<uint64_t>(bundleId)) {}

  bool Load();
  void Unload(bool unloadAllLoadedObjects);

  bool Unloadable() const { return m_unloadable && IsRefZero(); }
  bool TimeOut() const { return ElapsedMilliseconds() > ResourceConfig::BUNDLE_TIME_OUT; }
  int GetBundleId() const { return static_cast<int>(Id()); }
  const Ref<Bundle>& GetAssetBundle() const { return m_assetBundle; }

 private:
  bool m_unloadable = true;
  Ref<Bundle> m_assetBundle;
};

}  // namespace kelt::GameResource
