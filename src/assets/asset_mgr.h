#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/interfaces.h"
#include "assets/asset_callbacks.h"
#include "assets/asset_type.h"
#include "assets/retry_backoff.h"
#include "platform/base/ordered_map.h"
#include "platform/world/content/bundle.h"

namespace kelt {

class Bundle;

/// Opens bundles from the download cache, the package or the update server, and counts the references to what it has
/// loaded. A bundle's key is its path in lower case, and its main asset is named like the key's last part. Main thread
/// only.
class AssetMgr final : public IClear {
 public:
  /// A loaded bundle.
  struct AssetInfo final : IClear {
    /// With `full` the asset goes too; otherwise it stays usable.
    void DestroyBundle(bool full);
    void Clear() override;
    std::string ToString() const;

    int cite = 0;
    Ref<Bundle> ab;
    Ref<Object> obj;
    AssetType type = AssetType::def;
  };

  static AssetMgr& instance();

  /// Opens a plain bundle file, checking the CRC that the update expects of the key. A damaged file in the download
  /// cache is deleted, so that it is downloaded again. A `reading` of that file with that CRC is opened in its stead.
  static Ref<Bundle> _LoadFromFile(const std::string& absolutePath, const std::string& relativePath,
                                   std::unique_ptr<BundleReading> reading = nullptr);

  /// A forced sweep logs the cache.
  static inline bool debugFlg = false;
  /// Nothing is downloaded: a load without a local file fails.
  static inline bool useLocalAsset = false;

  void Init() {}
  /// Advances the loads, and runs a sweep that was asked for.
  void Step();
  /// Drops every load, pool and asset.
  void Clear() override;
  /// Drops every load, unanswered.
  void ClearLoaders();
  void UnloadAll();

  /// Takes one reference. Never downloads; a key that fails is refused from then on, and one that the update has
  /// marked pending fails with an error that says so, until a download has brought it. The kind comes from the path.
  Ref<Object> GetAsset(std::string_view path, AssetType assetType = AssetType::def, bool isPack = false);

  /// Answers once, at once for a cached or refused key, and takes one reference on success. With `justDownload` it
  /// only sees to it that the file is on the device. Newer requests start first.
  void GetAssetAsync(std::string_view path, AssetType assetType, AssetCallback completeCallback,
                     LoadProgressCallback progressCallback = nullptr, bool isPack = false, int uid = kNoUid,
                     bool justDownload = false);
  /// Withdraws a requester. A load that has started goes on, and its file is kept.
  void RemoveAsync(int uid);
  void AsyncLoadHandler();
  /// When the key is read from the package or has a cached file, turns `path` into that file.
  bool LocalAssetPath(std::string& path);
  static bool IsLoadScene(std::string_view subPath);

  /// Takes one reference when it finds the key: `hashPath`, or without one the path. Valid until the entry is unloaded.
  AssetInfo* GetAssetInfoInCache(std::string_view path, std::string_view hashPath = {});
  // These three take the key as it is, without lower-casing it.
  Ref<Bundle> GetAssetBundleFromCache(const std::string& path) const;
  bool CheckAssetCache(const std::string& path) const { return _assetsDictionary.contains(path); }
  bool CheckLoading(const std::string& path) const { return _loadingInfo.contains(path); }
  int GetAssetsCiteByPath(std::string_view path) const;
  /// Adds `num` references. An entry that exists keeps its bundle and asset.
  void UpdateAssetInfoInCache(std::string_view path, Ref<Bundle> ab, Ref<Object> obj, AssetType type, int num);
  /// Gives back `num` references. With the last, the asset and its bundle are destroyed.
  void UnLoadAsset(std::string_view path, int num = 1);
  /// Frees the bundle, and keeps the asset and its count.
  void UnLoadAssetBundle(std::string_view path);
  /// One line for each loaded bundle.
  std::string GetCacheInfo() const;

  void AddToTotExistFiles(std::string_view path);
  void ClearNotExistFiles();
  /// A synchronous load of the path fails and takes no reference, even when a download has brought the bundle since.
  bool IsRefused(std::string_view path) const;
  /// Whether the last load of the path gave up because its download could not be written: a full or read-only disk.
  bool CouldNotStore(std::string_view path) const;

  /// Loads "scenes/" + `level`. A map's bundle ("scenes/map...") is answered only while the scene "Loading" is active.
  void LoadUpdateScene(const std::string& level, LoadProgressCallback onProgress, AssetCallback onCompleted,
                       int uid = kNoUid);
  void DestroyLastScene();
  /// Frees the last scene's bundle; the scene stays.
  void CleanSceneBundle();

  /// Sweeps the unused assets: at once when forced, else in the next step and at most once in two seconds.
  void GC(bool force = false);
  void GC_ing(bool force);

  /// The project file that a path stands for, in the editor; empty when there is none.
  static std::string GetEditorResPath(const std::string& path);
  /// The file's variant for the configured language, when it has one.
  static std::string FileRedirect(const std::string& path);
  void RecordResLevelUse(const std::string& path);

  /// The editor's usage record: the panels that were opened, and the lowest role level at which each path was used.
  bool printUseAssets = false;
  std::vector<std::string> useAssets;
  OrderedMap<std::string, int> useLevelAssets;

  /// The most loads that run at once, and those that are running.
  int loadCount = 50;
  int curLoadCount = 0;

 private:
  class LoadInfo;
  using LoadPtr = std::shared_ptr<LoadInfo>;

  AssetMgr() = default;

  Ref<Object> Admit(const std::string& key, const Ref<Bundle>& bundle, int references);
  AssetInfo* Find(const std::string& key) const;
  AssetInfo* TakeReference(const std::string& key);

  /// A list of this run names newer content for the key than the device holds.
  static bool AwaitsDownload(const std::string& key);
  void RefuseUntilDownloaded(const std::string& key);
  bool IsOnDevice(const std::string& key);
  LoadInfo& FindOrQueueLoad(const std::string& key);
  bool IsQueued(const LoadPtr& load) const;
  void StartLoads();
  void Advance(const LoadPtr& load);
  /// Opens what has arrived and answers. False, with nobody answered, when it does not open.
  bool OnDone(const LoadPtr& load);
  void RetryOrGiveUp(const LoadPtr& load);
  /// Preload bundles and maps, which are tried until they come.
  static bool IsIndispensable(const std::string& key);

  std::unordered_map<std::string, std::shared_ptr<AssetInfo>> _assetsDictionary;
  /// Oldest first.
  OrderedMap<std::string, LoadPtr> _loadingInfo;
  /// Keys whose synchronous load failed.
  std::unordered_set<std::string> notExistFiles;
  /// Keys whose synchronous load failed for want of a download: their cached file was damaged and deleted, or the
  /// update has changed them. These may be downloaded, and load again once they have been.
  std::unordered_set<std::string> discardedFiles_;
  /// Keys whose last load could not be stored, until they are asked for again.
  std::unordered_set<std::string> unstorable_;
  /// Keys known to have a cached file.
  std::unordered_set<std::string> _localFile;
  std::string _lastBundleLevel;
  double _lastUnloadTime = 0;
  int gcFlg = 0;
  int _maxAgainLoadCount = 3;
  /// Paces the endless retries, by server.
  RetryBackoff serverRetries_;
};

}  // namespace kelt
