#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "assets/resource_layer/asset_bundle_data.h"
#include "assets/resource_layer/resource_singleton.h"

namespace kelt::GameResource {

/// The open bundles. One that nobody uses waits in a short queue before it is closed, in case it is wanted again; its
/// dependencies stay until a sweep. Closing a bundle keeps the assets that came from it.
class AssetBundleManager final : public ResourceSingleton<AssetBundleManager> {
 public:
  bool Init() override;
  bool UnInit() override;

  /// Opens the bundle that holds the asset, after its dependencies, and takes a reference to each.
  Ref<Bundle> Load(uint64_t hashID);
  void Unload(uint64_t hashID);
  /// Closes the idle bundles that none of these assets needs.
  void UnloadUnusedAssets(const std::vector<uint64_t>& resHashs);
  /// Closes every bundle, and opens the preloaded ones again.
  void ReloadAssetBundle();
  void Update() { _UpdateCacheBundeList(false); }

  /// Null for a bundle that is closed.
  AssetBundleData* Find(int bundleId);

 private:
  AssetBundleData& _LoadAssetBundleData(int bundleId);
  void _LoadPreLoadBundle();
  void _UpdateBundleRef(int bundleId, bool add);
  void _UnloadBundleData(AssetBundleData& data);
  void _UpdateCacheBundeList(bool force);
  void _UnloadUnloadingAssetBundle(bool all);

  /// Oldest first. An id whose bundle is in use again, or closed, leaves when it reaches the head.
  std::deque<int> m_cacheUnloadBundle;
  std::unordered_map<int, AssetBundleData> m_assetBundleDict;
};

}  // namespace kelt::GameResource
