// The preload list: the bundles that are loaded before the game starts.

#include <algorithm>
#include <climits>

#include "app/engine.h"
#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/bundle_files.h"
#include "assets/resourcer.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/web/download_handler.h"
#include "platform/web/http.h"
#include "sdk/sdk_helper.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

/// The seconds of frame time between two requests.
constexpr float _preLoadDealyTime = 0.01f;

void Announce(int dataType, const char* message) {
  Engine::Enqueue([dataType, message] {
    SDKHelper::instance()->SubmitExtraData("{}", dataType);
    SDKHelper::instance()->OnMessage(message);
  });
}

void AnnounceStart() { Announce(SDKHelper::TYPE_START_PRELOAD_RES, "msgtolua::MSG_preload::start"); }
void AnnounceEnd() { Announce(SDKHelper::TYPE_END_PRELOAD_RES, "msgtolua::MSG_preload::end"); }

}  // namespace

void VersionMgr::PreLoadFiles() {
  if (_preLoadFilesStatu == PreLoadFilesEnum::None) {
    _preLoadFilesStatu = PreLoadFilesEnum::RequestPreloadFileList;
    const std::string url = text::Format(
        stringFormat4, {_sourcesUpdateURL, platfrom_dir, AssetConst::PRELOAD_FILES, AssetConst::TEXT_EXTENSION});
    RequestList(url, AssetConst::PRELOAD_FILES, &VersionMgr::OnPreloadListReply);
  } else if (_preLoadFilesStatu == PreLoadFilesEnum::StartPreload) {
    AssetMgr::useLocalAsset ? Done() : RequestNextPreload();
  } else if (_preLoadFilesStatu == PreLoadFilesEnum::EndPreload) {
    Done();
  }
}

void VersionMgr::OnPreloadListReply(const Reply& reply) {
  if (!reply.ok) return OnError(ErrorType::net, NamingAddress("PreLoadFiles Error " + reply.error, reply.url), true);
  const VersionList list(reply.text);
  if (!list.hasItemField() && list.head().size() >= 2) {
    return OnError(ErrorType::net, NamingAddress("PreLoadFiles Error the reply is no preload list", reply.url), true);
  }

  std::vector<std::string> paths;
  for (const std::string_view path : list.items()) {
    if (paths::IsConfined(path)) {
      paths.emplace_back(path);
    } else {
      Logger::LogError("PreLoadFiles Error the item \"{}\" leaves the cache folder", path);
    }
  }
  SetPreloadFiles(std::move(paths));
  _preloadStartIndex = _preloadInde = 0;
  _preLoadFilesStatu = PreLoadFilesEnum::StartPreload;
  Logger::LogWarning("PreLoadFiles  {}", reply.text);
}

void VersionMgr::SetPreloadFiles(std::vector<std::string> paths) {
  _preloadFiles = std::move(paths);
  preloadSet_ = {_preloadFiles.begin(), _preloadFiles.end()};
}

void VersionMgr::RequestNextPreload() {
  if (_preloadStartIndex == 0) {
    if (!PreloadFits()) return;
    AnnounceStart();
  }
  if (_preloadFiles.empty()) {
    AnnounceEnd();
    _preLoadFilesStatu = PreLoadFilesEnum::EndPreload;
    return Done();
  }

  OnProgress(_preloadInde, _preloadFiles.size());
  if (_preloadStartIndex >= _preloadFiles.size()) return;
  if (_preloadStartIndex > 0 && _checkpreLoadTime > 0) {
    _checkpreLoadTime -= Time::deltaTime();
    return;
  }
  _checkpreLoadTime = _preLoadDealyTime;
  const std::string path = _preloadFiles[_preloadStartIndex++];
  const auto onLoaded = [this, path, run = run_](const Ref<Object>&, bool success) {
    if (run == run_) OnPreloaded(path, success);
  };
  Resourcer::DownloadAssetBundleAsync(path, onLoaded, kNoUid, LoadPriority::AsyncHigh, false);
}

bool VersionMgr::PreloadFits() {
  const std::string& cache = AssetConst::localCacheURI;
  if (!files::IsFolder(cache)) return true;
  int64_t bytes = 0;
  int64_t replaced = 0;
  for (const std::string& path : _preloadFiles) {
    const auto size = GetBundleSize(path);
    if (!size || Resourcer::IsLocalAsset(path)) continue;
    // Sizes from a server may add up past any number.
    bytes += std::min(*size, INT64_MAX - bytes);
    // An older copy goes once the new one is whole.
    if (const std::string held = bundle_files::CachedFile(path); files::IsFile(held))
      replaced += std::min(files::Size(held), INT64_MAX - replaced);
  }
  if (bytes == 0) return true;
  try {
    RequireRoomFor(FormatUrl("{0}{1}assets/", {_sourcesUpdateURL, platfrom_dir}), bytes, cache, replaced);
  } catch (const std::exception& exception) {
    OnError(ErrorType::io, fmt::format("PreLoadFiles Error {}", exception.what()), true);
    return false;
  }
  return true;
}

void VersionMgr::OnPreloaded(const std::string& path, bool success) {
  // Only a download that this device could not store gives up on a preload file: the network is waited for.
  if (!success && !AssetMgr::useLocalAsset) {
    return OnError(ErrorType::io, fmt::format("PreLoadFiles Error cannot store {}", path), true);
  }
  OnProgress(++_preloadInde, _preloadFiles.size());
  AssetMgr::instance().GetAsset(path, AssetType::def, false);
  if (_preloadInde != _preloadFiles.size()) return;
  AnnounceEnd();
  _preLoadFilesStatu = PreLoadFilesEnum::EndPreload;
}

}  // namespace kelt
