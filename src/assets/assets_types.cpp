#include "assets/assets_types.h"

#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/resourcer.h"
#include "platform/base/application.h"
#include "platform/reflect/registry.h"

namespace kelt {

void DescribeAssets(reflect::Registry& types) {
  DescribeAssetConst(types);
  DescribeResourcer(types);

  // For settings, and for looking into the cache through the reflection bridge.
  types.Class<AssetMgr>("Core.AssetMgr")
      .Internal()
      .Property("instance", &AssetMgr::instance)
      .Field("useLocalAsset", &AssetMgr::useLocalAsset)
      .Field("debugFlg", &AssetMgr::debugFlg)
      .Method("GetAssetsCiteByPath", &AssetMgr::GetAssetsCiteByPath)
      .Method("GetCacheInfo", &AssetMgr::GetCacheInfo);
  types.Class<IOSBundleToXXTea>("IOSBundleToXXTea").Internal().Field("platformDir", &IOSBundleToXXTea::platformDir);
}

void InstallAssets() {
  AssetConst::InitPaths();
  AssetMgr::debugFlg = Application::isDebugBuild();
  const int rate = Application::targetFrameRate();
  Resourcer::frameDelay = (rate > 0 ? 1.0f / static_cast<float>(rate) : 0) + 0.01f;
}

}  // namespace kelt
