#include "assets/asset_mgr_load_info.h"

#include "app/logger.h"
#include "assets/asset_const.h"
#include "assets/bundle_files.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/web/web_request.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr int kNormalPriority = 0;
constexpr int kBackgroundPriority = -10;
// What the pictures that one load decodes ahead may fill: four of a phone's screen.
constexpr int64_t kPreparedMemory = 16 << 20;

/// A copy, because a callback may change the containers: first those with a uid, then the others.
template <class Callback>
std::vector<Callback> InCallingOrder(const OrderedMap<int, Callback>& byUid, const std::vector<Callback>& others) {
  std::vector<Callback> callbacks;
  for (const auto& [uid, callback] : byUid) callbacks.push_back(callback);
  callbacks.insert(callbacks.end(), others.begin(), others.end());
  std::erase(callbacks, nullptr);
  return callbacks;
}

}  // namespace

AssetMgr::LoadInfo::LoadInfo(std::string key, std::string file)
    : path_(std::move(key)), loadFromLocal(std::move(file)) {}

AssetMgr::LoadInfo::~LoadInfo() { AbortRequest(); }

void AssetMgr::LoadInfo::AddLoadCallback(int uid, AssetCallback callback) {
  if (uid == kNoUid) {
    defaultLoadCallBack.push_back(std::move(callback));
  } else {
    uidToLoadCallBack.insert_or_assign(uid, std::move(callback));
  }
  if (www) www->SetPriority(kNormalPriority);
}

void AssetMgr::LoadInfo::AddProgressCallbackList(int uid, LoadProgressCallback callback, bool isDefault) {
  if (!callback) return;
  if (uid == kNoUid && isDefault) {
    defaultProgressCallback.push_back(std::move(callback));
  } else {
    uidToProgressCallback.insert_or_assign(uid, std::move(callback));
  }
}

void AssetMgr::LoadInfo::AddBackgroundCallback(AssetCallback callback) {
  if (callback) bgDownloadCallBack.push_back(std::move(callback));
}

void AssetMgr::LoadInfo::ClearAllCallback() {
  uidToLoadCallBack.clear();
  defaultLoadCallBack.clear();
  uidToProgressCallback.clear();
  defaultProgressCallback.clear();
}

std::string AssetMgr::LoadInfo::ServerUrl() const {
  const std::string& platformPart =
      loadAgainCount == 0 ? AssetConst::PLATFROM_DIR : VersionMgr::instance().platfrom_dir;
  return bundle_files::ServerAddress(path_, platformPart);
}

void AssetMgr::LoadInfo::Start() {
  state_ = State::Running;
  startedAt_ = Time::realtimeSinceStartup();
  if (!loadFromLocal.empty() && !AssetConst::IOS_Assets_MaJiaBao) {
    // The file is read and checked, and its pictures decoded, away from the frames.
    reading_ =
        std::make_unique<BundleReading>(loadFromLocal, VersionMgr::instance().GetBundleCRC(path_), kPreparedMemory);
  }
  if (!loadFromLocal.empty() || useLocalAsset) return;

  www = WebRequest::Get(ServerUrl());
  www->SetSilenceLimit(VersionMgr::kSilenceLimit);
  if (const auto size = VersionMgr::instance().GetBundleSize(path_)) www->SetExpectedLength(*size);
  www->DownloadToFile(bundle_files::CachedFile(path_));
  if (!bgDownloadCallBack.empty() && requesterCount() == 0) www->SetPriority(kBackgroundPriority);
  www->Send();
}

void AssetMgr::LoadInfo::Step(RetryBackoff* serverClock) {
  if (www && !www->isDone()) return _UpdateProgress(www->progress());

  const bool arrived = www ? !www->failed() : !loadFromLocal.empty();
  if (!arrived && www) {
    Logger::LogError("LoadInfo.onDone() www.assetBundle www.url:{},error:{}", www->url(), www->error());
    error_ = www->error();
    // A download that this device could not write says nothing about the server.
    if (www->result() == WebRequest::Result::DataProcessingError) {
      ++storeFailures_;
    } else if (serverClock) {
      serverClock->Failed(www->url(), startedAt_, Time::realtimeSinceStartup());
    }
  } else if (!arrived) {
    Logger::LogError("LoadInfo.onDone() localAssetBundle Miss  path: {}", path_);
  }
  state_ = arrived ? State::Arrived : State::Failed;
  _UpdateProgress(arrived ? 1 : 0);
}

void AssetMgr::LoadInfo::RetryAt(double time) {
  AbortRequest();
  reading_.reset();
  loadFromLocal.clear();
  state_ = State::Waiting;
  notBefore_ = time;
  ++loadAgainCount;
}

void AssetMgr::LoadInfo::Answer(const Ref<Object>& asset, bool success) {
  const std::vector<AssetCallback> callbacks = InCallingOrder(uidToLoadCallBack, defaultLoadCallBack);
  ClearAllCallback();
  for (const AssetCallback& callback : std::exchange(bgDownloadCallBack, {})) {
    Guarded([&] { callback(nullptr, success); });
  }
  for (const AssetCallback& callback : callbacks) Guarded([&] { callback(asset, success); });
}

void AssetMgr::LoadInfo::_UpdateProgress(float progress) {
  if (progress == lastProgress || (uidToProgressCallback.empty() && defaultProgressCallback.empty())) return;
  lastProgress = progress;
  for (const auto& callback : InCallingOrder(uidToProgressCallback, defaultProgressCallback)) callback(progress);
}

void AssetMgr::LoadInfo::AbortRequest() {
  if (const auto request = std::exchange(www, nullptr)) request->Dispose();
}

}  // namespace kelt
