#include "sdk/platform_data.h"

#include <algorithm>
#include <utility>

#include "app/game_config.h"
#include "app/util/file_tool.h"
#include "assets/asset_const.h"
#include "platform/base/error.h"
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

void CheckAddress(std::string_view setting, std::string_view address) {
  if (address.empty()) return;
  const std::string lower = text::ToLower(address);
  const size_t scheme = lower.starts_with("http://") ? 7 : lower.starts_with("https://") ? 8 : 0;
  const bool hasHost = scheme > 0 && address.size() > scheme && address[scheme] != '/';
  const bool hasBlank = std::ranges::any_of(address, [](unsigned char c) { return c <= ' '; });
  if (!hasHost || hasBlank) Fail("PlatformData.{}: \"{}\" is not an http:// or https:// address", setting, address);
  if (!address.ends_with('/')) Fail("PlatformData.{}: \"{}\" must end with \"/\"", setting, address);
}

}  // namespace

void PlatformData::CheckAddresses() const {
  CheckAddress("host", _host);
  CheckAddress("webUrl", webUrl);
  CheckAddress("versionUrl", versionUrl);
  CheckAddress("appConfigUrl", appConfigUrl);
}

void PlatformData::RequireAddresses() {
  for (const auto& [setting, address] : {std::pair{"host", host()}, std::pair{"webUrl", webUrl}}) {
    if (address.empty())
      Fail("PlatformData.{0} is not set; give it in project.json, or --set PlatformData.{0}=http://…/", setting);
  }
}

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
