#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/asset_mgr.h"

namespace kelt {

class WebRequest;

/// One asynchronous load: where its bundle comes from, how far it is, and who waits for it.
class AssetMgr::LoadInfo {
 public:
  enum class State { Waiting, Running, Arrived, Failed };

  /// Loads from the local `file`, or without one from the server.
  LoadInfo(std::string key, std::string file);
  ~LoadInfo();

  const std::string& path() const { return path_; }
  /// Empty for a download.
  const std::string& localFile() const { return loadFromLocal; }
  State state() const { return state_; }
  /// Of the last try, on the real clock.
  double startedAt() const { return startedAt_; }
  int failures() const { return loadAgainCount; }
  /// The tries whose download could not be written on this device: a full or read-only disk.
  int storeFailures() const { return storeFailures_; }
  /// Why the last try failed.
  const std::string& error() const { return error_; }
  /// Also while it waits for a retry.
  bool wasStarted() const { return state_ != State::Waiting || loadAgainCount > 0; }

  /// A second callback under one uid replaces the first; those without a uid add up.
  void AddLoadCallback(int uid, AssetCallback callback);
  void AddProgressCallbackList(int uid, LoadProgressCallback callback, bool isDefault);
  /// For one who wants only the file.
  void AddBackgroundCallback(AssetCallback callback);
  /// False when the uid was not waiting.
  bool RemoveCallback(int uid) { return uidToLoadCallBack.erase(uid) > 0; }
  bool NeedCallback(int uid) const { return uid == kNoUid || uidToLoadCallBack.contains(uid); }
  /// Drops the completion and progress callbacks.
  void ClearAllCallback();
  /// Those who want the asset, and not only the file.
  int requesterCount() const { return static_cast<int>(uidToLoadCallBack.size() + defaultLoadCallBack.size()); }
  bool isWanted() const { return requesterCount() > 0 || !bgDownloadCallBack.empty(); }

  bool CanStart(double now) const { return state_ == State::Waiting && now >= notBefore_; }
  /// Whether starting it would ask the server.
  bool needsServer() const { return loadFromLocal.empty() && !useLocalAsset; }
  /// Where a download of it comes from.
  std::string ServerUrl() const;
  void Start();
  /// Looks at a running load, and reports its progress. A download that the server fails is told to `serverClock`
  /// where one is given.
  void Step(RetryBackoff* serverClock);
  /// Goes back to waiting, now for the server.
  void RetryAt(double time);
  /// Calls everyone who waits, each once. An exception is logged and ends only its callback.
  void Answer(const Ref<Object>& asset, bool success);
  /// The local file as a worker read it, once it has arrived. Empty for a download or a re-skinned build.
  std::unique_ptr<BundleReading> TakeReading() { return std::move(reading_); }

 private:
  void _UpdateProgress(float progress);
  void AbortRequest();

  std::string path_;
  std::string loadFromLocal;
  std::shared_ptr<WebRequest> www;
  std::unique_ptr<BundleReading> reading_;
  State state_ = State::Waiting;
  int loadAgainCount = 0;
  int storeFailures_ = 0;
  std::string error_;
  double notBefore_ = 0;
  double startedAt_ = 0;
  float lastProgress = 0;

  OrderedMap<int, AssetCallback> uidToLoadCallBack;
  std::vector<AssetCallback> defaultLoadCallBack;
  std::vector<AssetCallback> bgDownloadCallBack;
  OrderedMap<int, LoadProgressCallback> uidToProgressCallback;
  std::vector<LoadProgressCallback> defaultProgressCallback;
};

}  // namespace kelt
