// The machine itself, its addresses, and the questions that it answers.

#include "update/version_mgr.h"

#include <algorithm>
#include <utility>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/protection/random_bundle_path_and_name_x.h"
#include "assets/resourcer.h"
#include "platform/base/application.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "sdk/platform_data.h"
#include "update/assets_behaviour.h"

namespace kelt {
namespace {

/// The local time in units of 100 nanoseconds since the start of the year 1.
int64_t LocalTicks() {
  constexpr int64_t kMillisecondsBefore1970 = 62'135'596'800'000;
  const int64_t offset = DateTime::Now().utcOffsetSeconds * int64_t{1000};
  return (kMillisecondsBefore1970 + DateTime::UnixMilliseconds() + offset) * 10'000;
}

bool IsCached(const std::string& path) {
  return FileTool::IsExistFile(AssetConst::localCacheURI + path + AssetConst::BUNDLE_EXTENSION);
}

std::string PackagedName(const std::string& path) {
  const Ref<GameConfig>& config = GameConfig::instance();
  if (config->isRandomBundelFilePathAndName) return RandomBundlePathAndNameX::GetRandomPathByPath(path);
  return (config->isChangeBundlePathAndName ? text::ReplaceAll(path, "/", "-") : path) + AssetConst::BUNDLE_EXTENSION;
}

}  // namespace

int VersionMgr::SPLIT_NUM = AssetConst::SPLIT_NUM;

VersionMgr& VersionMgr::instance() {
  // Never destroyed: its callbacks may hold what is gone by the time that statics end.
  static VersionMgr* const instance = new VersionMgr;
  return *instance;
}

void VersionMgr::Init() {
  _state = UpdateState::none;
  if (GameConfig::instance()->useLocalAssets) return;
  LoadPendingSet();
  InitLocalVer();
  InitVerAndSources();
}

void VersionMgr::StartUpdate(std::function<void()> onUpdateComplete, ProgressCallback onUpdateProcess,
                             std::function<void(UpdateState)> onUpdateState,
                             std::function<void(ErrorType, const std::string&)> onUpdateError, bool useUpdate,
                             std::function<void(bool)> onAppUpdate) {
  Logger::Log("VersionMgr.StartUpdate() AssetMgr.useLocalAsset:{}", text::FromBool(!useUpdate));
  onComplete = std::move(onUpdateComplete);
  onProcess = std::move(onUpdateProcess);
  onState = std::move(onUpdateState);
  onError = std::move(onUpdateError);
  this->onAppUpdate = std::move(onAppUpdate);
  AssetMgr::useLocalAsset = !useUpdate;

  if (useUpdate) {
    ResetAllStatu();
    AssetsBehaviour::instance().CreateBgPanel();
    SetUpdateState(UpdateState::checkServerDeliver);
  } else {
    Resourcer::WarmupShader();
    SetUpdateState(UpdateState::done);
  }
}

void VersionMgr::ResetAllStatu() {
  ++run_;
  _isDeliverServer = DeliverServerEnum::None;
  _loadPreCfgDataStatu = LoadPreCfgDataEnum::None;
  _loadVersionDataStatu = LoadVersionDataEnum::None;
  _loadDBFileStatu = LoadDBFileStatus::None;
  _preDownloadStatu = PreDownloadEnum::None;
  _preLoadFilesStatu = PreLoadFilesEnum::None;
}

void VersionMgr::Step() {
  switch (_state) {
    case UpdateState::checkServerDeliver:
      CheckServerDeliver();
      break;
    case UpdateState::loadPreCfg:
      LoadPreCfgData();
      break;
    case UpdateState::loadVersionData:
      LoadVersionData();
      break;
    case UpdateState::loadDBFile:
      LoadDBFile();
      break;
    case UpdateState::preDownload:
      PreDownload();
      break;
    case UpdateState::loadPreFiles:
      PreLoadFiles();
      break;
    case UpdateState::done:
      ReportCompletion();
      break;
    case UpdateState::bgDownload:
      BGDownload();
      break;
    default:
      break;
  }
  HandleResPackageStep();
  HandleNeedUpdateFiles();
}

void VersionMgr::Clear() {
  ++run_;
  onState = nullptr;
  onProcess = nullptr;
  onComplete = nullptr;
  onError = nullptr;
  StopPackageDownloads();
  if (_needUpdateFilesChange) SavePendingSet();
  SetUpdateState(UpdateState::none);
}

void VersionMgr::SetState(UpdateState state) {
  if (std::exchange(_state, state) == state) return;
  if (const auto report = onState) Guarded([&] { report(state); });
}

void VersionMgr::SetUpdateState(UpdateState new_state) {
  if (_state == new_state) return;
  Logger::Log("VersionMgr.SetUpdateState() state: {}  new_state: {}", NameOf(_state), NameOf(new_state));
  SetState(new_state);
}

void VersionMgr::Done() {
  Logger::Log("VersionMgr.Done()");
  // Left to the timer, a short run would fetch the same bundles again at the next start.
  if (_needUpdateFilesChange) SavePendingSet();
  SetUpdateState(UpdateState::done);
  onState = nullptr;
  onProcess = nullptr;
  onError = nullptr;
  onAppUpdate = nullptr;
}

void VersionMgr::ReportCompletion() {
  const int run = run_;
  if (const auto report = std::exchange(onComplete, nullptr)) Guarded(report);
  // The scripts, which have just started, may have begun another run.
  if (run != run_) return;
  const bool offline = GameConfig::instance()->useLocalAssets || isNeedReadLocalFile();
  SetUpdateState(offline ? UpdateState::none : UpdateState::bgDownload);
}

void VersionMgr::OnProgress(int64_t cur, int64_t total) {
  currProgress = cur;
  totalProgress = total;
  try {
    if (const auto report = onProcess) report(cur, total);
  } catch (const std::exception& exception) {
    Logger::LogError(exception.what());
  }
}

void VersionMgr::OnError(ErrorType type, const std::string& error, bool clear) {
  Logger::LogWarning("OnError() type:{}, error: {}, clear: {}", NameOf(type), error, text::FromBool(clear));
  const int run = run_;
  // The dialog and its fonts may be preload files, which would be asked of a dead server for ever.
  SetPreloadFiles({});
  SetUpdateState(UpdateState::error);
  if (const auto report = onError) Guarded([&] { report(type, error); });
  // The callback may have begun the retry at once.
  if (clear && run == run_) Clear();
}

void VersionMgr::Request(const std::string& url, ReplyHandler handler, const WebForm* form) {
  const auto onReply = [this, handler, url, run = run_](int status, const std::string& text, const std::string& error) {
    if (run == run_) (this->*handler)({status == 1, text, error, url});
  };
  Engine::instance()->StartRequestText(url, onReply, form, {}, kSilenceLimit);
}

void VersionMgr::RequestList(const std::string& url, std::string_view packagedName, ReplyHandler handler) {
  if (!isNeedReadLocalFile()) return Request(url, handler);
  std::string list;
  const std::string path = AssetConst::localStreamURI + std::string(packagedName);
  Guarded([&] { list = Util::ReadTextByPath(path, false, true, false); });
  (this->*handler)({true, list, {}, path});
}

uint32_t VersionMgr::GetBundleCRC(const std::string& path) const {
  const std::string* crc = _newHashDict.Find(path);
  return crc && _isDeliverServer != DeliverServerEnum::Check ? text::ParseUint(*crc).value_or(0) : 0;
}

bool VersionMgr::IsListed(const std::string& path) const { return _newHashDict.Find(path) != nullptr; }

std::optional<int64_t> VersionMgr::GetBundleSize(const std::string& path) const {
  const auto found = bundleSizes_.find(path);
  if (found == bundleSizes_.end() || _isDeliverServer == DeliverServerEnum::Check) return std::nullopt;
  const std::string* crc = _newHashDict.Find(path);
  return crc && *crc == found->second.crc ? std::optional(found->second.size) : std::nullopt;
}

bool VersionMgr::NeedDownloadFile(const std::string& fileName) const {
  return _needUpdateFiles.contains(fileName) && !isNeedReadLocalFile(fileName);
}

bool VersionMgr::IsPreloadFile(const std::string& path) const { return preloadSet_.contains(path); }

bool VersionMgr::isNeedReadLocalFile(const std::string& path) const {
  if (!AssetConst::IOS_Assets_MaJiaBao) return false;
  if (text::Contains(path, "main/ui_justbgpanel")) return true;
  const Ref<GameConfig>& config = GameConfig::instance();
  if (std::ranges::count(mainAssetsList, path) > 0 && config && !config->IsNetworkReachability())
    return !IsCached(path);
  return _isDeliverServer == DeliverServerEnum::Check || (config && config->isNeedSubmitXX);
}

bool VersionMgr::InAppSource(const std::string& path) const {
  const std::string key = text::ToLower(path);
  return !AssetConst::appSplit || AssetConst::IsAppSources(key) || streamingFileSizes.contains(PackagedName(key)) ||
         IsCached(key) || FileTool::IsExistFile(AssetConst::localStreamURI + key + AssetConst::BUNDLE_EXTENSION);
}

std::string VersionMgr::GetAppUpdateURL() const {
  return appUpdateURL.empty() ? GameConfig::instance()->platformData().host() : appUpdateURL;
}

std::string VersionMgr::remoteVersionURL() const {
  // The query keeps caches on the way from answering with an old list.
  return FormatUrl(stringFormat5, {_versionFileURL, platfrom_dir, AssetConst::VERSION_FILES, AssetConst::TEXT_EXTENSION,
                                   fmt::format("?{}", LocalTicks())});
}

std::string VersionMgr::remotePreCfgURL() const {
  return FormatUrl(stringFormat3, {_sourcesUpdateURL, platfrom_dir, AssetConst::PRE_CONFIG});
}

std::string VersionMgr::remoteBgDownloadVerURL() const {
  return FormatUrl(stringFormat3, {_sourcesUpdateURL, platfrom_dir, AssetConst::SPILT_LEVEL_RESOURCE});
}

std::string VersionMgr::localVersionPath() const {
  return text::Format(stringFormat3,
                      {AssetConst::localCacheURI, AssetConst::VERSION_FILES, AssetConst::TEXT_EXTENSION});
}

std::string VersionMgr::localResPackageCrcFile() const {
  return AssetConst::localCacheURI + AssetConst::RESPACKGE_CRC_FILE;
}

std::string VersionMgr::localAppBreakUpkCrcFile() const {
  return AssetConst::localCacheURI + AssetConst::APPBREAKUPK_CRC_FILE;
}

std::string VersionMgr::GetTempPath() const {
  return paths::Join(Application::dataPath(), "LuaCfg/" + AssetConst::dbFileName + AssetConst::dbFilePix);
}

std::string VersionMgr::FormatUrl(std::string_view format, const std::vector<std::string>& args) {
  const std::string url = text::Format(format, std::vector<text::Argument>(args.begin(), args.end()));
  const size_t colon = url.find(':');
  const size_t kept = std::min(colon == url.npos ? 1 : colon + 2, url.size());
  return url.substr(0, kept) + text::ReplaceAll(url.substr(kept), "//", "/");
}

std::string VersionMgr::GetRandomString(int length) {
  std::string letters(std::max(length, 0), ' ');
  Random random;
  for (char& letter : letters) letter = static_cast<char>('a' + random.Range(0, 25));
  return letters;
}

}  // namespace kelt
