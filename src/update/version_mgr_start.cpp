// The first four steps: mode check, pre-configuration, version list and database file.

#include "app/engine.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/local_prefs.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/web/http.h"
#include "platform/web/web_form.h"
#include "platform/web/web_request.h"
#include "sdk/sdk_helper.h"
#include "update/assets_behaviour.h"
#include "update/mode_check.h"
#include "update/version_mgr.h"

namespace kelt {

void VersionMgr::CheckServerDeliver() {
  AssetsBehaviour& launcher = AssetsBehaviour::instance();
  if (_isDeliverServer == DeliverServerEnum::None) {
    _isDeliverServer = DeliverServerEnum::UnInit;
    RequestMode();
  } else if (_isDeliverServer == DeliverServerEnum::Check) {
    launcher.OnDecodeFont();
    if (launcher.loadShaderStatus == LoadShaderStatus::loadShader_None) Resourcer::WarmupShader();
    SetUpdateState(UpdateState::loadPreFiles);
  } else if (_isDeliverServer == DeliverServerEnum::Normal) {
    const bool skipUpdate = GameConfig::instance()->isNeedSubmitXX || AssetMgr::useLocalAsset;
    SetUpdateState(skipUpdate ? UpdateState::loadPreFiles : UpdateState::loadPreCfg);
  }
}

void VersionMgr::RequestMode() {
  const Ref<GameConfig>& config = GameConfig::instance();
  WebForm form;
  try {
    const Ref<SDKHelper> sdk = SDKHelper::instance();
    const ModeRequest request{sdk->GetSubChannelId(), _localShowVer, _installBuildTime + sdk->GetAppVersion(),
                              TimeZoneName()};
    Logger::Log("VersionMgr:_CheckServerDeliver() ttm:{}", request.timeZone);
    form.AddField(config->checkXXKey, Util::EncodeHtpStr(request.ToText()));
  } catch (const std::exception& exception) {
    return OnError(ErrorType::other, exception.what(), true);
  }
  Request(config->checkHostUrl + "server/curTimeT", &VersionMgr::OnModeReply, &form);
}

void VersionMgr::OnModeReply(const Reply& reply) {
  ModeReply told;
  try {
    if (!reply.ok) throw Error(reply.error);
    const Json envelope = Json::Parse(reply.text);
    told = ModeReply::Parse(Util::DencodeHtpStr(envelope.At(GameConfig::instance()->checkXXKey).AsString()));
  } catch (const std::exception& exception) {
    return OnError(ErrorType::net,
                   NamingAddress(fmt::format(" CheckServerDeliver Error: {}", exception.what()), reply.url), true);
  }
  // A reply without a mode keeps the client waiting, which is how a server holds it back.
  if (told.mode) _isDeliverServer = *told.mode;
  if (told.updateUrl) serverHotUpdate = _sourcesUpdateURL = _versionFileURL = *told.updateUrl;
  if (told.privacyDefault) serverPrivacyDefault = *told.privacyDefault;
  if (told.hostUrl) GameConfig::serverGivedHost = *told.hostUrl;
  if (told.appUrl) appUpdateURL = *told.appUrl;
}

void VersionMgr::LoadPreCfgData() {
  if (_loadPreCfgDataStatu == LoadPreCfgDataEnum::Complete) {
    SetUpdateState(UpdateState::loadVersionData);
  } else if (_loadPreCfgDataStatu == LoadPreCfgDataEnum::None) {
    Logger::Log("VersionMgr.LoadPreCfgData start");
    _loadPreCfgDataStatu = LoadPreCfgDataEnum::Loading;
    RequestList(remotePreCfgURL(), AssetConst::PRE_CONFIG, &VersionMgr::OnPreCfgReply);
  }
}

void VersionMgr::OnPreCfgReply(const Reply& reply) {
  if (reply.ok && !reply.text.empty()) ApplyPreCfg(reply.text);
  _loadPreCfgDataStatu = LoadPreCfgDataEnum::Complete;
  AssetsBehaviour::instance().OnDecodeFont();
}

void VersionMgr::ApplyPreCfg(const std::string& text) {
  constexpr std::string_view kLogPrefix = "VersionMgr.LoadPreCfg() error:";
  std::string list;
  try {
    list = Json::Parse(text).At(AssetConst::PRE_CONFIGVERLOAD).AsString();
  } catch (const std::exception& exception) {
    return Logger::LogError("{}{}", kLogPrefix, exception.what());
  }
  const std::vector<CrcItem> items = VersionList(list).CrcItems(kLogPrefix);
  MarkChanged(items);
  std::vector<std::string> paths;
  for (const CrcItem& item : items) paths.emplace_back(item.path);
  SetPreloadFiles(std::move(paths));
}

void VersionMgr::LoadVersionData() {
  if (_loadVersionDataStatu == LoadVersionDataEnum::None) {
    Logger::Log("VersionMgr.LoadVersionData start");
    _loadVersionDataStatu = LoadVersionDataEnum::Loading;
    return Request(remoteVersionURL(), &VersionMgr::OnVersionReply);
  }
  const bool panelShown = AssetsBehaviour::instance().loadingPanelStatus == LoadingPanelStatus::LoadingPanel_Async_done;
  if (_loadVersionDataStatu != LoadVersionDataEnum::Complete || !panelShown) return;
  // Not earlier: until now the launcher's bundles were arriving with the CRCs of the pre-configuration.
  if (newVersion_ <= localVersion_) KeepLocalVersion();
  if (localVersion_.app >= newVersion_.app) return SetUpdateState(UpdateState::loadDBFile);
  SetUpdateState(UpdateState::none);
  if (const auto report = onAppUpdate) Guarded([&] { report(true); });
}

void VersionMgr::OnVersionReply(const Reply& reply) {
  _loadVersionDataStatu = LoadVersionDataEnum::Complete;
  if (reply.ok && CompareVersionList(reply.text)) return;
  const std::string& why = reply.ok ? "the reply is no version list" : reply.error;
  OnError(ErrorType::net, NamingAddress("LoadVersionData Error " + why, reply.url), true);
}

bool VersionMgr::CompareVersionList(const std::string& text) {
  const VersionList list(text);
  const std::optional<VersionNumbers> version = list.version();
  if (!version) return false;
  _newShowVer = list.head();
  newVersion_ = *version;

  // A list for a newer app is not stored: it would count as the local one at the next start.
  if (newVersion_ > localVersion_ && newVersion_.app == localVersion_.app) {
    constexpr std::string_view kLogPrefix = "VersionMgr.LoadStreamVersion() error:";
    const std::vector<CrcItem> items = list.CrcItems(kLogPrefix);
    MarkChanged(items);
    RecordSizes(items, list.SizeItems(kLogPrefix));
    LocalPrefs::DeleteKey(DOWNLOADED_FILES_INDEX);
    LocalPrefs::Save();
    // Once the list is stored, only the pending set remembers what has changed.
    if (SavePendingSet()) FileTool::WriteAllText(localVersionPath(), text);
  }
  return true;
}

void VersionMgr::LoadDBFile() {
  if (!GameConfig::instance()->useDB) {
    Logger::LogWarning("DownLoadDB not useDB");
    SetUpdateState(UpdateState::preDownload);
  } else if (_loadDBFileStatu == LoadDBFileStatus::None) {
    RequestDBFile();
  } else if (_loadDBFileStatu == LoadDBFileStatus::Loading) {
    OnProgress(static_cast<int64_t>(_corCurrProgress * 100), 100);
  } else {
    SetUpdateState(UpdateState::preDownload);
  }
}

void VersionMgr::RequestDBFile() {
  _loadDBFileStatu = LoadDBFileStatus::Loading;
  _corCurrProgress = 0;
  const std::string name = AssetConst::GetAssetDir(AssetType::cfg) + AssetConst::dbFileName + AssetConst::dbFilePix;
  const std::string url = FormatUrl(stringFormat3, {_sourcesUpdateURL, platfrom_dir + "assets/", name});
  // Streamed to its place, since a game's database may be larger than any reply kept in memory.
  const auto onReply = [this, url, run = run_](const WebRequest& request) {
    if (run != run_) return;
    if (request.result() == WebRequest::Result::Success) {
      _loadDBFileStatu = LoadDBFileStatus::Complete;
    } else if (request.result() == WebRequest::Result::DataProcessingError) {
      OnError(ErrorType::io, fmt::format("LoadDBFile Error {}", request.error()), true);
    } else {
      OnError(ErrorType::net, NamingAddress("LoadDBFile Error " + request.error(), url), true);
    }
  };
  Engine::instance()->StartRequestToFile(
      url, GetTempPath(), onReply, [this](float progress) { SetProgressByCoroutine(progress); }, kSilenceLimit);
}

}  // namespace kelt
