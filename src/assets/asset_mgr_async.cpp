#include <algorithm>
#include <ranges>

#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/asset_mgr_load_info.h"
#include "assets/bundle_files.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/world/content/bundle.h"
#include "platform/world/content/scenes.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

// Further waits come from the server's clock.
constexpr double kSecondsBetweenEndlessRetries = RetryBackoff::kFirstWait;

void AnswerAtOnce(const AssetCallback& callback, const Ref<Object>& asset, bool success) {
  if (callback) callback(asset, success);
}

/// A map that arrives after the player has left the loading scene must not be entered.
bool IsMapNobodyWaitsFor(const std::string& key) {
  return AssetMgr::IsLoadScene(key) && Scenes::activeSceneName() != "Loading" &&
         !text::Contains(key, AssetConst::sceneCutFileNameAppend);
}

}  // namespace

void AssetMgr::GetAssetAsync(std::string_view path, AssetType, AssetCallback completeCallback,
                             LoadProgressCallback progressCallback, bool, int uid, bool justDownload) {
  const std::string key = text::ToLower(path);
  if (notExistFiles.contains(key) && !discardedFiles_.contains(key)) {
    return AnswerAtOnce(completeCallback, nullptr, false);
  }
  if (!justDownload) {
    if (const AssetInfo* info = TakeReference(key)) return AnswerAtOnce(completeCallback, Ref(info->obj), true);
  }
  if (!bundle_files::IsValidKey(key)) {
    Logger::LogError("AssetMgr.GetAssetAsync() refused the path: {}", key);
    return AnswerAtOnce(completeCallback, nullptr, false);
  }
  if (justDownload && IsOnDevice(key)) return AnswerAtOnce(completeCallback, nullptr, true);

  LoadInfo& load = FindOrQueueLoad(key);
  const bool isScene = IsLoadScene(key);
  if (justDownload) {
    load.AddBackgroundCallback(std::move(completeCallback));
  } else {
    // Only the newest switch to a map is answered.
    if (isScene && load.wasStarted()) load.ClearAllCallback();
    load.AddLoadCallback(uid, std::move(completeCallback));
  }
  load.AddProgressCallbackList(uid, std::move(progressCallback), !isScene);
}

bool AssetMgr::IsOnDevice(const std::string& key) {
  std::string file = key;
  return !VersionMgr::instance().NeedDownloadFile(key) && (CheckAssetCache(key) || LocalAssetPath(file));
}

AssetMgr::LoadInfo& AssetMgr::FindOrQueueLoad(const std::string& key) {
  if (const auto found = _loadingInfo.find(key); found != _loadingInfo.end()) return *found->second;

  unstorable_.erase(key);
  std::string file;
  if (!VersionMgr::instance().NeedDownloadFile(key)) {
    if (std::string local = key; LocalAssetPath(local)) {
      file = std::move(local);
    } else if (bundle_files::IsPackaged(key)) {
      file = bundle_files::PackagedFile(key);
    }
  }
  return *_loadingInfo.emplace(key, std::make_shared<LoadInfo>(key, std::move(file))).first->second;
}

bool AssetMgr::LocalAssetPath(std::string& path) {
  if (!bundle_files::IsValidKey(path)) return false;
  if (VersionMgr::instance().isNeedReadLocalFile(path)) {
    path = bundle_files::PackagedFile(path);
    return true;
  }
  std::string cached = bundle_files::CachedFile(path);
  if (!_localFile.contains(path) && !files::IsFile(cached)) return false;
  _localFile.insert(std::exchange(path, std::move(cached)));
  return true;
}

bool AssetMgr::IsLoadScene(std::string_view subPath) {
  const bool isScenePart = subPath.ends_with(AssetConst::sceneCutFileNameAppend) || text::Contains(subPath, "mesh") ||
                           text::Contains(subPath, "materials");
  return text::Contains(subPath, "scenes/map") && !(AssetConst::isSeparate && isScenePart);
}

void AssetMgr::RemoveAsync(int uid) {
  for (auto entry = _loadingInfo.begin(); entry != _loadingInfo.end();) {
    LoadInfo& load = *entry->second;
    const bool abandoned = load.RemoveCallback(uid) && !load.isWanted() && load.state() == LoadInfo::State::Waiting;
    entry = abandoned ? _loadingInfo.erase(entry) : std::next(entry);
  }
}

void AssetMgr::ClearLoaders() {
  _loadingInfo.clear();
  curLoadCount = 0;
}

void AssetMgr::AsyncLoadHandler() {
  // Callbacks may add, cancel and clear loads, so the walk goes over a copy.
  std::vector<LoadPtr> started;
  for (const auto& [key, load] : _loadingInfo | std::views::reverse) {
    if (load->state() != LoadInfo::State::Waiting) started.push_back(load);
  }
  for (const LoadPtr& load : started) {
    if (IsQueued(load)) Advance(load);
  }
  StartLoads();
}

bool AssetMgr::IsQueued(const LoadPtr& load) const {
  const auto found = _loadingInfo.find(load->path());
  return found != _loadingInfo.end() && found->second == load;
}

void AssetMgr::StartLoads() {
  const double now = Time::realtimeSinceStartup();
  for (const auto& [key, load] : _loadingInfo | std::views::reverse) {
    if (curLoadCount >= loadCount) break;
    if (!load->CanStart(now)) continue;
    if (load->needsServer() && IsIndispensable(key) && !serverRetries_.Admits(load->ServerUrl(), now)) continue;
    ++curLoadCount;
    load->Start();
  }
}

void AssetMgr::Advance(const LoadPtr& load) {
  // Only the endless retries wait for the server's clock, so only their failures lengthen its wait: an ordinary load
  // of a file that the server lacks, such as a map's optional areas, would otherwise hold the maps back.
  if (load->state() == LoadInfo::State::Running) {
    load->Step(IsIndispensable(load->path()) ? &serverRetries_ : nullptr);
  }
  if (load->state() == LoadInfo::State::Running || !IsQueued(load)) return;
  curLoadCount = std::max(curLoadCount - 1, 0);
  if (load->state() == LoadInfo::State::Failed || !OnDone(load)) RetryOrGiveUp(load);
}

bool AssetMgr::OnDone(const LoadPtr& load) {
  const std::string& key = load->path();
  const int requesters = load->requesterCount();
  // A synchronous load may have got there first.
  const bool needsBundle = requesters > 0 && !CheckAssetCache(key);
  const bool downloaded = load->localFile().empty();

  // A download is opened even when nobody needs the bundle: that is what proves the file.
  Ref<Bundle> bundle;
  if (downloaded || needsBundle) {
    bundle = downloaded ? _LoadFromFile(bundle_files::CachedFile(key), key)
                        : bundle_files::OpenLocal(key, load->localFile(), load->TakeReading());
    if (!bundle) {
      Logger::LogError("LoadInfo.onDone() loadBundleFail Err path:{}",
                       downloaded ? "not value path" : load->localFile());
      // A server that answers every address with a page of its own is no better than one that is down.
      if (downloaded && IsIndispensable(key)) {
        serverRetries_.Failed(load->ServerUrl(), load->startedAt(), Time::realtimeSinceStartup());
      }
      return false;
    }
  }
  if (downloaded) {
    VersionMgr::instance().UpdateNeedDownloadFiles(key);
    // Only a bundle that opens shows that the server works.
    serverRetries_.Succeeded(load->ServerUrl());
  }

  Ref<Object> asset;
  if (needsBundle) {
    asset = Admit(key, bundle, requesters);
    // What the asset did not need would otherwise stay decoded for as long as the bundle is open.
    if (bundle) bundle->ForgetPrepared();
  } else {
    if (bundle) bundle->Unload(true);
    if (AssetInfo* info = Find(key)) {
      info->cite += requesters;
      asset = info->obj;
    }
  }

  if (IsMapNobodyWaitsFor(key)) load->ClearAllCallback();
  _loadingInfo.erase(key);
  load->Answer(asset, true);
  return true;
}

bool AssetMgr::IsIndispensable(const std::string& key) {
  return VersionMgr::instance().IsPreloadFile(key) || IsLoadScene(key);
}

void AssetMgr::RetryOrGiveUp(const LoadPtr& load) {
  const std::string& key = load->path();
  const bool indispensable = IsIndispensable(key);
  // The network comes back by itself, but a full or read-only disk waits for the player.
  const bool cannotStore = load->storeFailures() > _maxAgainLoadCount;
  if (!useLocalAsset && !cannotStore && (indispensable || load->failures() < _maxAgainLoadCount)) {
    load->RetryAt(indispensable ? Time::realtimeSinceStartup() + kSecondsBetweenEndlessRetries : 0);
    return;
  }
  if (cannotStore) {
    Logger::LogError("AsyncLoadHandler cannot store {}: {}", key, load->error());
    unstorable_.insert(key);
  }
  Logger::LogError("AsyncLoadHandler Load isError : {}", key);
  _loadingInfo.erase(key);
  load->Answer(nullptr, false);
}

}  // namespace kelt
