#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/interfaces.h"
#include "platform/base/bytes.h"
#include "platform/base/ordered_map.h"
#include "update/crc_table.h"
#include "update/update_enums.h"
#include "update/version_list.h"

namespace kelt {

class PackageTransfer;
class WebForm;

/// The start-up update, a state machine that the launcher steps once a frame: mode check, pre-configuration, version
/// list, database file, split package, preload list, and then the background download. For the whole run it also knows
/// which bundles are out of date, and fetches the resource packages that scripts ask for.
///
/// Main thread only. Its downloads and unpacks report through a PackageTransfer of their own.
class VersionMgr final : public IInit, public IStep, public IClear {
 public:
  using ErrorType = kelt::ErrorType;
  using ProgressCallback = std::function<void(int64_t done, int64_t total)>;

  static constexpr const char* LOCAL_SHOW_VERSION_KEY = "LOCAL_SHOW_VERSION";
  static constexpr const char* LOCAL_APP_DECODE_FLG = "LOCAL_APP_DECODE_FLG";
  static constexpr const char* LOCAL_APP_SPLIT_FLG = "LOCAL_APP_SPLIT_FLG";
  static constexpr const char* LOCAL_APP_SPLIT_SCENE_FLG = "LOCAL_APP_SPLIT_SCENE_FLG";
  static constexpr const char* DOWNLOADED_FILES_VER = "bgDownloadVer";
  static constexpr const char* DOWNLOADED_FILES_INDEX = "bgDownloadIndex";
  /// The seconds after which a request to the update server that brings nothing counts as failed.
  static constexpr float kSilenceLimit = 30;

  static VersionMgr& instance();

  // The machine.

  /// Reads the pending set, the local version and the addresses.
  void Init() override;
  /// Starts from the mode check; without `useUpdate`, goes straight to `done`. Replies to an earlier run are ignored.
  void StartUpdate(std::function<void()> onUpdateComplete, ProgressCallback onUpdateProcess,
                   std::function<void(UpdateState)> onUpdateState,
                   std::function<void(ErrorType, const std::string&)> onUpdateError, bool useUpdate,
                   std::function<void(bool forced)> onAppUpdate);
  void Step() override;
  /// Drops the callbacks, stops both downloads, and saves the pending set.
  void Clear() override;
  void ResetAllStatu();

  UpdateState state() const { return _state; }
  /// Both report a change to `onState`; the second also logs it.
  void SetState(UpdateState state);
  void SetUpdateState(UpdateState new_state);
  DeliverServerEnum GetDeliverState() const { return _isDeliverServer; }

  // The steps that scripts may run by hand.
  void PreDownload();
  void PreLoadFiles();
  void BGDownload();

  // What the asset pipeline asks. Paths are bundle keys.

  /// 0, which means "do not check", in mode `Check` and for a bundle that is not listed.
  uint32_t GetBundleCRC(const std::string& path) const;
  /// Whether the newest version list names the bundle, whatever its CRC and the mode.
  bool IsListed(const std::string& path) const;
  /// The bytes of the bundle's file on the server, where the version list that gave its CRC says; none in mode `Check`.
  std::optional<int64_t> GetBundleSize(const std::string& path) const;
  /// The bundle has changed on the server, and must be downloaded before it is used.
  bool NeedDownloadFile(const std::string& fileName) const;
  void UpdateNeedDownloadFiles(const std::string& fileName);
  /// Takes "path_crc,path_crc", and clears the pending bundles whose CRC is the wanted one.
  void UpdateNeedDownloadFilesByList(const std::string& filesTxt);
  bool IsPreloadFile(const std::string& path) const;
  /// A re-skinned build reads this bundle (for "": its lists) from the package instead of the server.
  bool isNeedReadLocalFile(const std::string& path = {}) const;
  /// The bundle is there without the split package.
  bool InAppSource(const std::string& path) const;

  // Versions and the cache.

  /// Records the server's CRCs, and makes pending the bundles whose CRC has changed.
  void MarkChanged(std::span<const CrcItem> items);
  void SetPreloadFiles(std::vector<std::string> paths);
  const std::string& GetShowVersion() const { return _localShowVer; }
  const std::string& GetShowNewVersion() const { return _newShowVer; }
  const std::string& GetVersionTime() const { return _installBuildTime; }
  /// Takes in the server's version list; when that is newer, its changed bundles become pending. False, with nothing
  /// changed, for a text that is no version list.
  bool CompareVersionList(const std::string& text);
  /// Deletes the cache folder and the settings that describe its content.
  bool DeleteCache();

  // Resource packages. One job runs at a time; a new one replaces it.

  void HandleResPackage(std::string url, std::string savePath, ProgressCallback onDowmloadProgress,
                        ProgressCallback onUnpackProgress, std::function<void(bool)> onComplete,
                        std::function<void(const std::string&)> onError, bool over, int bufferSize, int loadGap,
                        int sleep, bool force);
  void DownloadResPackage();
  void SetComplete(bool success);
  void PauseResPackageHandle(bool pause);
  /// The entries of every package unpacked in this run.
  std::vector<std::string>& resPackageFiles() { return _resPackageFiles; }

  // Progress.

  int64_t GetCurrProgress() const { return currProgress; }
  int64_t GetTotalProgress() const { return totalProgress; }
  /// The database file's download, from 0 to 1.
  void SetProgressByCoroutine(float _pro) { _corCurrProgress = _pro; }
  /// These two reach the split package in the state `preDownload`, and otherwise the resource package.
  void SetProgressPercent(int64_t processSize, int64_t fileSize);
  void SetError(const std::string& error = {});

  // Addresses and paths.

  /// The base of every update file but the version list, and the base of that.
  static const std::string& sourcesUpdateURL() { return _sourcesUpdateURL; }
  static void SetSourcesUpdateURL(std::string url) { _sourcesUpdateURL = std::move(url); }
  static const std::string& versionFileURL() { return _versionFileURL; }
  static void SetVersionFileURL(std::string url) { _versionFileURL = std::move(url); }
  std::string GetAppUpdateURL() const;
  std::string remoteVersionURL() const;
  std::string remotePreCfgURL() const;
  std::string remoteBgDownloadVerURL() const;
  std::string localVersionPath() const;
  std::string localResPackageCrcFile() const;
  std::string localAppBreakUpkCrcFile() const;
  /// Where the database file goes.
  std::string GetTempPath() const;

  /// Fills "{0}{1}...", and turns each "//" after the scheme into "/".
  static std::string FormatUrl(std::string_view format, const std::vector<std::string>& args);
  /// Letters from "a" to "y".
  static std::string GetRandomString(int length);
  /// Stored names equal bundle paths, so this changes nothing.
  static void ConvertPathWithHash(const std::string& /*path*/) {}

  // From the mode check.
  static inline std::string appUpdateURL;
  static inline std::string serverHotUpdate;
  /// "yes", "no", or empty when the server gave none.
  std::string serverPrivacyDefault;

  static int SPLIT_NUM;
  static inline std::string RES_PACKAGE_INDEX = "RES_PACKAGE_INDEX";
  /// The entries of the background list.
  static inline std::vector<std::string> downloadFiles;

  std::function<void(UpdateState)> onState;
  ProgressCallback onProcess;
  std::function<void()> onComplete;
  std::function<void(ErrorType, const std::string&)> onError;
  std::function<void(bool forced)> onAppUpdate;

  std::string platfrom_dir = "and/";
  std::string stringFormat2 = "{0}{1}";
  std::string stringFormat3 = "{0}{1}{2}";
  std::string stringFormat4 = "{0}{1}{2}{3}";
  std::string stringFormat5 = "{0}{1}{2}{3}{4}";
  std::map<std::string, std::string> streamingFileSizes;
  /// The launcher's own bundles.
  std::vector<std::string> mainAssetsList = {"main/ui_loadconfirmpanel",
                                             "main/ui_loadconfirmpanel2",
                                             "shader/shader",
                                             "main/ui_exitpanel",
                                             "font/yahei",
                                             "font/hwkt",
                                             "main/ui_loadpanel"};

  std::string _installBuildTime;
  int64_t currProgress = 0;
  int64_t totalProgress = 0;
  BGDownloadStatus bgDownloadStatu = BGDownloadStatus::None;
  HandleResRackageEnum handleResPackageStatu = HandleResRackageEnum::None;

  // Only scripts use these.
  int currSplitIndex = 1;
  int curReadSleep = 300;
  int errorCount = 0;
  bool clearCacheFlg = false;

 private:
  /// What a request of the engine came to.
  struct Reply {
    bool ok;
    const std::string& text;
    const std::string& error;
    /// Named in every error, so that a wrong address shows at once.
    const std::string& url;
  };
  using ReplyHandler = void (VersionMgr::*)(const Reply&);

  /// What a script asked of `HandleResPackage`.
  struct ResPackageJob {
    std::string url;
    std::string savePath;
    ProgressCallback onDownloadProgress;
    ProgressCallback onUnpackProgress;
    std::function<void(bool)> onComplete;
    std::function<void(const std::string&)> onError;
    bool overFiles = false;
    int bufferSize = 0;
    int loadGap = 0;
    int sleep = 0;
    bool force = false;
  };

  VersionMgr() = default;

  // version_mgr.cpp
  void Done();
  void ReportCompletion();
  void OnProgress(int64_t cur, int64_t total);
  void OnError(ErrorType type, const std::string& error, bool clear);
  /// Requests a text for the current run. With a form, it is a POST.
  void Request(const std::string& url, ReplyHandler handler, const WebForm* form = nullptr);
  /// The same for a list that a re-skinned build may have to read from its package.
  void RequestList(const std::string& url, std::string_view packagedName, ReplyHandler handler);

  // version_mgr_start.cpp
  void CheckServerDeliver();
  void RequestMode();
  void OnModeReply(const Reply& reply);
  void LoadPreCfgData();
  void OnPreCfgReply(const Reply& reply);
  void ApplyPreCfg(const std::string& text);
  void LoadVersionData();
  void OnVersionReply(const Reply& reply);
  void LoadDBFile();
  void RequestDBFile();

  // version_mgr_cache.cpp
  void LoadPendingSet();
  void InitLocalVer();
  void InitVerAndSources();
  void KeepLocalVersion();
  /// Records the sizes that a list gives beside its CRCs.
  void RecordSizes(std::span<const CrcItem> crcs, std::span<const SizeItem> sizes);
  void HandleNeedUpdateFiles();
  bool SavePendingSet();
  void ApplyCrcListFile(const std::string& path);

  // version_mgr_preload.cpp
  void OnPreloadListReply(const Reply& reply);
  void RequestNextPreload();
  /// Compares the free space of the cache's volume with the listed sizes of the preload bundles that must be
  /// downloaded. A shortfall is told as a disk error at once, and gives false.
  bool PreloadFits();
  void OnPreloaded(const std::string& path, bool success);

  // version_mgr_background.cpp
  /// False when there is nothing to walk.
  bool AcceptBackgroundList(const std::string& text);
  void WalkBackgroundList();
  void DownloadInBackground(const std::string& path);
  void WaitWithBackgroundDownload(std::string_view reason);
  bool HasBeenDownload(const std::string& fileName) const;

  // version_mgr_packages.cpp
  PackageTransfer* currentTransfer() const;
  void StartSplitPackage();
  void FollowSplitDownload();
  void ReleaseBreakAppUpk();
  void FollowSplitUnpack();
  void FinishSplitPackage();
  void FailSplitPackage();
  std::string remoteBreakAppUpkURL() const;
  std::string localBreakAppUpkURL() const;
  void HandleResPackageStep();
  void FollowResPackage();
  void UnpackResPackage();
  /// Takes in what the transfer has brought, and lets go of it.
  std::shared_ptr<PackageTransfer> ReleaseResPackage();
  void EndResPackage();
  void StopPackageDownloads();

  static inline std::string _sourcesUpdateURL = "http://127.0.0.1/";
  static inline std::string _versionFileURL = "http://127.0.0.1/";

  UpdateState _state = UpdateState::none;
  /// Counts the runs, so that a late answer to one cannot steer the next.
  int run_ = 0;
  DeliverServerEnum _isDeliverServer = DeliverServerEnum::None;
  LoadPreCfgDataEnum _loadPreCfgDataStatu = LoadPreCfgDataEnum::None;
  LoadVersionDataEnum _loadVersionDataStatu = LoadVersionDataEnum::None;
  LoadDBFileStatus _loadDBFileStatu = LoadDBFileStatus::None;
  float _corCurrProgress = 0;

  std::string _localShowVer;
  std::string _newShowVer;
  VersionNumbers localVersion_;
  VersionNumbers newVersion_;
  CrcTable _oldHashDict;
  CrcTable _newHashDict;
  /// A size counts while the bundle's expected CRC is still the one of the list that gave it.
  struct ListedSize {
    std::string crc;
    int64_t size = 0;
  };
  std::unordered_map<std::string, ListedSize> bundleSizes_;

  /// The pending set.
  OrderedMap<std::string, int> _needUpdateFiles;
  bool _needUpdateFilesChange = false;
  float _lastSaveTime = 0;

  PreLoadFilesEnum _preLoadFilesStatu = PreLoadFilesEnum::None;
  std::vector<std::string> _preloadFiles;
  std::unordered_set<std::string> preloadSet_;
  float _checkpreLoadTime = 0;
  size_t _preloadStartIndex = 0;
  size_t _preloadInde = 0;

  float _nextCheckBGDownloadTime = 0;
  size_t _curDownloadIndex = 0;
  /// An entry of the list failed in this run: the saved place stays on it, so that the next start fetches it again.
  bool backgroundFailureKept_ = false;

  PreDownloadEnum _preDownloadStatu = PreDownloadEnum::None;
  std::shared_ptr<PackageTransfer> splitPackage_;

  ResPackageJob resPackageJob_;
  std::shared_ptr<PackageTransfer> resPackage_;
  std::vector<std::string> _resPackageFiles;
};

}  // namespace kelt
