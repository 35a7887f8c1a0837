// What the update keeps in the cache folder: the version list, the pending set and the address overrides.

#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/local_prefs.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "sdk/platform_data.h"
#include "sdk/sdk_helper.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

/// The seconds of frame time for which a change of the pending set may stay unsaved.
constexpr float _saveTime = 180;

std::string PendingSetPath() {
  return AssetConst::localCacheURI + AssetConst::LAST_NEED_UPDATE_FILE + AssetConst::TEXT_EXTENSION;
}

/// The channel's address replaces the edition's, and a cached file replaces both.
void Override(std::string& address, const std::string& fromChannel, const char* fileName) {
  if (!fromChannel.empty()) address = text::Trim(fromChannel);
  if (const auto fromFile = FileTool::ReadAllText(AssetConst::localCacheURI + fileName))
    address = text::Trim(*fromFile);
}

}  // namespace

void VersionMgr::InitLocalVer() {
  constexpr std::string_view kLogPrefix = "VersionMgr.InitLocalVer() error:";
  std::string packagedText;
  Guarded([&] { packagedText = Util::ReadResourcesText(AssetConst::VERSION_FILES, false, false); });
  const std::string cachedText = FileTool::ReadAllText(localVersionPath()).value_or("");
  const VersionList packaged(packagedText);
  const VersionList cached(cachedText);
  if (!packaged.version()) Logger::LogError("{}the app has no version list", kLogPrefix);

  const bool cacheIsCurrent = cached.version() && cached.version() >= packaged.version();
  if (cached.version() && !cacheIsCurrent) {
    DeleteCache();
    _needUpdateFiles.clear();
  }
  const VersionList& local = cacheIsCurrent ? cached : packaged;
  _installBuildTime = GameConfig::installBuildTime;
  _localShowVer = local.head();
  localVersion_ = local.version().value_or(VersionNumbers{});
  _oldHashDict = _newHashDict = {};
  bundleSizes_.clear();
  const std::vector<CrcItem> items = local.CrcItems(kLogPrefix);
  for (const CrcItem& item : items) _oldHashDict.Set(item.path, item.crc);
  RecordSizes(items, local.SizeItems(kLogPrefix));
  Logger::Log("VersionMgr.InitLocalVer() _installVerStr: {}  _localShowVer: {}", packaged.head(), _localShowVer);
}

void VersionMgr::InitVerAndSources() {
  PlatformData& edition = GameConfig::instance()->platformData();
  const Ref<SDKParent> channel = SDKHelper::instance()->sdkParent();
  Override(edition.webUrl, channel->GetWebUrl(), AssetConst::file_name_sourcesUpdateURL);
  Override(edition.versionUrl, channel->GetVersionUrl(), AssetConst::file_name_versionFileURL);
  if (const int useSdk = channel->GetUseSdk(); useSdk == 0 || useSdk == 1) edition.useSdk = useSdk == 1;
  _sourcesUpdateURL = _versionFileURL = edition.versionUrl;
  Logger::Log("VersionMgr:InitVerAndSources() sourcesUpdateURL:{} versionFileURL:{}", _sourcesUpdateURL,
              _versionFileURL);
}

bool VersionMgr::DeleteCache() {
  for (const std::string& key : std::initializer_list<std::string>{
           LOCAL_SHOW_VERSION_KEY, LOCAL_APP_DECODE_FLG, LOCAL_APP_SPLIT_FLG, LOCAL_APP_SPLIT_SCENE_FLG,
           RES_PACKAGE_INDEX, DOWNLOADED_FILES_INDEX, AssetConst::isLoadedAppBreakKey}) {
    LocalPrefs::DeleteKey(key);
  }
  LocalPrefs::Save();
  // The bundles go before the version list, so that a start after a kill still sees an old cache and finishes the job.
  const std::string& cache = AssetConst::localCacheURI;
  Guarded([&] {
    for (const std::string& folder : files::ListFolders(cache)) files::RemoveAll(paths::Join(cache, folder));
  });
  return FileTool::DeleteDirectory(cache, true);
}

void VersionMgr::LoadPendingSet() {
  const std::optional<Json> stored = Json::TryParse(FileTool::ReadAllText(PendingSetPath()).value_or(""));
  if (!stored || !stored->IsObject()) return;
  _needUpdateFiles.clear();
  for (const Json::Member& member : stored->AsObject()) _needUpdateFiles.emplace(member.first, 1);
}

void VersionMgr::MarkChanged(std::span<const CrcItem> items) {
  _newHashDict.Reserve(items.size());
  _needUpdateFiles.reserve(_needUpdateFiles.size() + items.size());
  // A newer list names mostly the same bundles in the same order, so the local list is read from front to back.
  CrcTable::Cursor local;
  for (const CrcItem& item : items) {
    // What an earlier list of this run has named may have been fetched since, so that counts before the local list.
    const auto [crc, added] = _newHashDict.Insert(item.path);
    const std::string* known = added ? _oldHashDict.Find(item.path, local) : crc;
    if (!known || *known != item.crc)
      _needUpdateFilesChange |= _needUpdateFiles.emplace(std::string(item.path), 1).second;
    *crc = item.crc;
  }
}

void VersionMgr::RecordSizes(std::span<const CrcItem> crcs, std::span<const SizeItem> sizes) {
  if (sizes.empty()) return;
  std::unordered_map<std::string_view, int64_t> byPath;
  byPath.reserve(sizes.size());
  for (const SizeItem& item : sizes) byPath[item.path] = item.size;
  for (const CrcItem& item : crcs) {
    if (const auto found = byPath.find(item.path); found != byPath.end()) {
      bundleSizes_[std::string(item.path)] = {std::string(item.crc), found->second};
    }
  }
}

void VersionMgr::KeepLocalVersion() {
  // Where the pre-configuration is of another version, the server's bundle could never pass the local list's CRC.
  for (const auto& [path, crc] : _newHashDict.entries()) {
    if (const std::string* local = _oldHashDict.Find(path); local && *local != crc) UpdateNeedDownloadFiles(path);
  }
  _newHashDict = _oldHashDict;
}

void VersionMgr::UpdateNeedDownloadFiles(const std::string& fileName) {
  _needUpdateFilesChange |= _needUpdateFiles.erase(fileName) > 0;
}

void VersionMgr::UpdateNeedDownloadFilesByList(const std::string& filesTxt) {
  for (const CrcItem& item : ParseCrcItems(filesTxt, "VersionMgr.UpdateNeedDownloadFilesByList() error:")) {
    const std::string* wanted = _newHashDict.Find(item.path);
    if (wanted && *wanted == item.crc) UpdateNeedDownloadFiles(std::string(item.path));
  }
}

void VersionMgr::ApplyCrcListFile(const std::string& path) {
  const std::string list = FileTool::ReadAllText(path).value_or("");
  if (list.empty()) return;
  UpdateNeedDownloadFilesByList(list);
  FileTool::DeleteFile(path);
}

void VersionMgr::HandleNeedUpdateFiles() {
  if (!_needUpdateFilesChange) return;
  _lastSaveTime += Time::deltaTime();
  if (_lastSaveTime >= _saveTime) SavePendingSet();
}

bool VersionMgr::SavePendingSet() {
  Json::Members members(_needUpdateFiles.begin(), _needUpdateFiles.end());
  const bool saved = FileTool::WriteAllText(PendingSetPath(), Json(std::move(members)).Dump());
  _lastSaveTime = 0;
  _needUpdateFilesChange = !saved;
  return saved;
}

}  // namespace kelt
