#include "sdk/platform_data.h"

#include <utility>

#include "app/game_config.h"
#include "app/util/file_tool.h"
#include "assets/asset_const.h"
#include "platform/base/text.h"
#include "sdk/sdk_helper.h"

namespace kelt {
namespace {

std::string HostOfChannel() {
  const Ref<SDKHelper> facade = SDKHelper::instance();
  return facade && facade->sdkParent() ? facade->sdkParent()->GetHostUrl() : "";
}

std::string HostInCache() {
  const std::string path = AssetConst::localCacheURI + "hostURL.txt";
  return FileTool::IsExistFile(path) ? text::Trim(FileTool::ReadAllText(path).value_or("")) : "";
}

}  // namespace

std::string PlatformData::host() {
  if (!GameConfig::serverGivedHost.empty()) return GameConfig::serverGivedHost;
  if (!std::exchange(getHostFormFile, true)) {
    for (const std::string& found : {HostOfChannel(), HostInCache()}) {
      if (!found.empty()) _host = found;
    }
  }
  return _host;
}

std::string PlatformData::PrivacyAddress() const {
  const size_t scheme = webUrl.find("://");
  if (!privacyUrl.empty() || scheme == webUrl.npos) return privacyUrl;
  return webUrl.substr(0, webUrl.find('/', scheme + 3)) + "/def/privacy/privacy.txt";
}

}  // namespace kelt
