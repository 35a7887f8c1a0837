#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/logger.h"
#include "assets/asset_mgr.h"
#include "assets/bundle_files.h"
#include "assets/resourcer.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/reflect/class.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

/// The launcher's background, which must show before anything else can.
constexpr std::string_view kBackgroundPanel = "MAIN/UI_JustBgPanel";
constexpr int _downloadPerFrame = 5;
constexpr float _downloadTimeOut = 10;

/// A request waits in its priority's queue, is admitted to a slot, is started, and is watched until it gives the slot
/// back.
struct LoadQueueInfo {
  void TakeSlot();
  void ClearLoadRefAction();

  std::string queueLoadPath;
  AssetCallback queueLoadAction;
  int queueLoadUID = kNoUid;
  /// Download only.
  bool queueUnloadImmediate = false;
  LoadPriority loadPriority = LoadPriority::AsyncLow;
  float addQueueTime = 0;
  float downloadStartTime = 0;
  /// It holds a slot.
  bool canClear = false;
};

using Request = std::shared_ptr<LoadQueueInfo>;
using Queue = std::deque<Request>;

int _uid = 0;
std::array<Queue, kLoadPriorityCount> _priorityLoadQueue;
Queue _downloadQueue;
std::vector<Request> _downloadCheckLinkedList;
std::unordered_set<std::string> _localFiles;

Queue& WaitingAt(LoadPriority priority) {
  LoadPriorityInfo::GetLoadPriorityInfo(priority);  // Scripts can pass any number.
  return _priorityLoadQueue[static_cast<size_t>(priority)];
}

Request PopFront(Queue& queue) {
  Request request = std::move(queue.front());
  queue.pop_front();
  return request;
}

void LoadQueueInfo::TakeSlot() {
  ++Resourcer::loadCount;
  ++LoadPriorityInfo::GetLoadPriorityInfo(loadPriority).LoadingCount;
  canClear = true;
}

void LoadQueueInfo::ClearLoadRefAction() {
  if (!std::exchange(canClear, false)) return;
  if (--Resourcer::loadCount < 0) {
    Logger::LogWarning("[Resourcer] StepPriorityLoadBundles: loadCount less than 0");
    Resourcer::loadCount = 0;
  }
  if (int& count = LoadPriorityInfo::GetLoadPriorityInfo(loadPriority).LoadingCount; --count < 0) {
    Logger::LogWarning("[Resourcer] StepPriorityLoadBundles: {} LoadingCount less than 0",
                       reflect::EnumName(loadPriority));
    count = 0;
  }
}

void MoveUp(Request request, float now) {
  request->addQueueTime = now;
  request->loadPriority = static_cast<LoadPriority>(static_cast<int>(request->loadPriority) - 1);
  WaitingAt(request->loadPriority).push_back(std::move(request));
}

bool NeedsSlot(const std::string& path, bool justDownload) {
  // What is in memory, or was once found on the device, may be the old version of a pending bundle.
  if (justDownload && VersionMgr::instance().NeedDownloadFile(text::ToLower(path))) return true;
  return !AssetMgr::instance().CheckAssetCache(path) && !Resourcer::IsLocalAsset(path) && path != kBackgroundPanel;
}

}  // namespace

int Resourcer::GetUID() {
  if (_uid == std::numeric_limits<int>::max()) _uid = 0;
  return ++_uid;
}

int Resourcer::DownloadAssetBundleAsync(Text path, AssetCallback callback, int uid, LoadPriority loadPriority,
                                        bool justDownload) {
  if (!callback) {
    Logger::LogError("[DownloadAssetBundleAsync] callback cannot be null, path: {}", path);
    callback = [](Ref<Object>, bool) {};
  }
  if (uid == kNoUid) uid = GetUID();

  if (NeedsSlot(path, justDownload)) {
    WaitingAt(loadPriority)
        .push_back(std::make_shared<LoadQueueInfo>(path, std::move(callback), uid, justDownload, loadPriority,
                                                   Time::unscaledTime()));
  } else if (justDownload) {
    callback(nullptr, true);
  } else {
    GetAsset(path, std::move(callback), uid);
  }
  return uid;
}

bool Resourcer::IsLocalAsset(std::string_view path) {
  std::string key = text::ToLower(path);
  if (_localFiles.contains(key)) return true;
  if (!bundle_files::IsValidKey(key) || VersionMgr::instance().NeedDownloadFile(key)) return false;
  if (!bundle_files::IsPackaged(key) && !files::IsFile(bundle_files::CachedFile(key))) return false;
  _localFiles.insert(std::move(key));
  return true;
}

int Resourcer::CalcAllocateCanLoadCount(LoadPriority loadPriority) {
  const LoadPriorityInfo& info = LoadPriorityInfo::GetLoadPriorityInfo(loadPriority);
  const float share = info.LoadCountWeight * (static_cast<float>(loadingMax) - static_cast<float>(loadCount));
  const int room = info.MaxLoadingCount - info.LoadingCount;
  if (!(share >= 1) || room <= 0) return 0;
  return share < static_cast<float>(room) ? static_cast<int>(share) : room;
}

void Resourcer::StepPriorityLoadBundles(float now) {
  for (int index = 0; index < kLoadPriorityCount; ++index) {
    const auto priority = static_cast<LoadPriority>(index);
    const LoadPriorityInfo& info = LoadPriorityInfo::GetLoadPriorityInfo(priority);
    Queue& waiting = WaitingAt(priority);
    if (waiting.empty() || info.Unloading) continue;

    const int slots = CalcAllocateCanLoadCount(priority);
    for (int i = 0; i < slots && !waiting.empty(); ++i) _downloadQueue.emplace_back(PopFront(waiting))->TakeSlot();

    const bool starved = slots == 0 && now - waiting.front()->addQueueTime > info.MaxLoadingTime;
    if (starved && priority != LoadPriority::AsyncHigh) MoveUp(PopFront(waiting), now);
  }
}

void Resourcer::StepDownloadBundle(float now) {
  for (int i = 0; i < _downloadPerFrame && !_downloadQueue.empty(); ++i) {
    // Out of the queue first: the answer may come at once, and cancel or clear.
    const Request request = PopFront(_downloadQueue);
    request->downloadStartTime = now;
    _downloadCheckLinkedList.push_back(request);
    const auto answer = [request](Ref<Object> asset, bool success) {
      Guarded([&] { request->queueLoadAction(asset, success); });
      request->ClearLoadRefAction();
    };
    GetAsset(request->queueLoadPath, answer, request->queueLoadUID, request->queueUnloadImmediate);
  }
}

void Resourcer::StepProcessTimeOutTask(float now) {
  const auto isLate = [now](const Request& request) {
    return request->canClear && now - request->downloadStartTime > _downloadTimeOut;
  };
  // A log listener may be a script, which may clear the list.
  for (size_t i = 0; i < _downloadCheckLinkedList.size(); ++i) {
    const Request request = _downloadCheckLinkedList[i];
    if (!isLate(request)) continue;
    request->ClearLoadRefAction();
    Logger::LogWarning(
        "[Resourcer] {} GetAsset time out: {}s, maybe callback not invoke, or loadInfo is not done when invoke "
        "RemoveAsync, check!!!",
        request->queueLoadPath, text::FromNumber(now - request->downloadStartTime));
  }
  std::erase_if(_downloadCheckLinkedList, [](const Request& request) { return !request->canClear; });
}

void Resourcer::RemoveAsync(int uid) {
  if (uid == kNoUid) return;
  CancelInstantiation(uid);

  const auto hasUid = [uid](const Request& request) { return request->queueLoadUID == uid; };
  for (Queue& waiting : _priorityLoadQueue) std::erase_if(waiting, hasUid);
  if (const auto admitted = std::ranges::find_if(_downloadQueue, hasUid); admitted != _downloadQueue.end()) {
    const Request request = *admitted;
    _downloadQueue.erase(admitted);
    request->ClearLoadRefAction();
  }
  // A started download goes on, so its slot stays taken until the time-out.
  AssetMgr::instance().RemoveAsync(uid);
}

void Resourcer::ClearLoadPriorityQueue(LoadPriority loadPriority) { WaitingAt(loadPriority).clear(); }

void Resourcer::ClearQueueLoad() {
  for (Queue& waiting : _priorityLoadQueue) waiting.clear();
}

void Resourcer::DropRequests() {
  ClearQueueLoad();
  for (const Request& request : std::exchange(_downloadQueue, {})) request->ClearLoadRefAction();
  for (const Request& request : std::exchange(_downloadCheckLinkedList, {})) request->ClearLoadRefAction();
}

}  // namespace kelt
