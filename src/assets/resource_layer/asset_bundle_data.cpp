#include "assets/resource_layer/asset_bundle_data.h"

#include "assets/resource_layer/resource_mainfest.h"
#include "platform/world/content/bundle.h"

namespace kelt::GameResource {

bool AssetBundleData::Load() {
  const BundleState state = ResourceMainfest::GetBundleState(GetBundleId());
  if (state.bundleId == kNoBundle) return false;
  m_unloadable = !state.preload && !state.canunload;
  m_assetBundle = Bundle::LoadFromFile(ResourceConfig::FormatPath(state.bundleId, state.exported));
  return static_cast<bool>(m_assetBundle);
}

void AssetBundleData::Unload(bool unloadAllLoadedObjects) {
  if (const Ref<Bundle> bundle = std::exchange(m_assetBundle, nullptr)) bundle->Unload(unloadAllLoadedObjects);
}

}  // namespace kelt::GameResource
