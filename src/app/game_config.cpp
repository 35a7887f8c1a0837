#include "app/game_config.h"

#include <algorithm>

#include "app/log_help.h"
#include "app/util/file_tool.h"
#include "app/util/local_prefs.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/protection/bundle_creater.h"
#include "assets/protection/change_class_name.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/protection/random_bundle_path_and_name_x.h"
#include "assets/protection/xxtea.h"
#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"
#include "platform/script/binding_log.h"
#include "platform/world/content/resources.h"
#include "sdk/platform_data_all.h"

namespace kelt {
namespace {

constexpr std::string_view kEngineVersionKey = "key_zorbVersion";
constexpr std::string_view kCompressModeKey = "key_comproessVal";

Ref<GameConfig> _instance;

bool DiffersFromStored(std::string_view key, std::string_view value) {
  const std::string stored = Util::GetString(key);
  return !stored.empty() && stored != value;
}

std::string PackagedFilesAddress() {
  const std::string& data = Application::dataPath();
  if (Application::platform() == Platform::Android) return "jar:file://" + data + "!/assets/";
  if (Application::platform() == Platform::Ios) return "file://" + data + "/Raw/";
  return "file:///" + data + "/StreamingAssets/";
}

// Text is formatted the same way everywhere, so there is nothing to switch; support still looks for these lines.
void LogCulture() {
  for (const char* moment : {"before", "after"}) {
    Logger::Log("GameConfig:Awake() The current culture is {} English (United States) [en-US]", moment);
  }
}

// The rows outlive every configuration, and must be deciphered only once.
void DecipherAddresses(PlatformData& row) {
  static std::vector<const PlatformData*> deciphered;
  if (PlatformData::urlOrIpKey.empty() || std::ranges::count(deciphered, &row) > 0) return;
  PlatformData plain = row;
  for (std::string* address : {&plain._host, &plain.webUrl, &plain.versionUrl, &plain.appConfigUrl}) {
    *address = GameConfig::DecryptUrlOrIp(*address);
  }
  row = std::move(plain);
  deciphered.push_back(&row);
}

}  // namespace

std::string GameConfig::serverGivedHost;
std::string GameConfig::clientSecret;
std::string GameConfig::serverSecret;
bool GameConfig::initPlatformTag = false;
std::string GameConfig::installBuildTime;

const Ref<GameConfig>& GameConfig::instance() { return _instance; }

void GameConfig::OnCreate() {
  platformTagValue = static_cast<int>(platformTag);
  csVersion = kCodeVersion;
  autoLogin = false;
  Logger::level = logLevel;
  LogCulture();
  if (!ResolveEdition()) return;

  // Before the host is first read, which would take it from a stale cached file.
  ForgetWhatOtherBuildsStored();
  checkHostUrl = platformData().host();
  serverGivedHost.clear();
  useDB = platformData().useDB;
  CopySwitchesToAssets();
  SetAllLogStatus(useLog);
  BecomeInstance();
  LoadAssetMaps();
  if (const auto buildTime = Resources::Load<TextAsset>(AssetConst::APP_BUILDTIME))
    installBuildTime = buildTime->text();
  GetLanguageConfigInFile();
}

bool GameConfig::ResolveEdition() {
  try {
    platformData();
    return true;
  } catch (const Error& error) {
    Log::Error("The client cannot start: {}", error.what());
    if (!_instance) Application::Quit(1);
    return false;
  }
}

void GameConfig::ForgetWhatOtherBuildsStored() {
  const PlatformData& row = platformData();
  const std::string edition = reflect::EnumName(row.id);
  const bool editionChanged = DiffersFromStored(key_platformTag, edition);
  const bool engineChanged = DiffersFromStored(kEngineVersionKey, Application::engineVersion());
  const bool compressionChanged = DiffersFromStored(kCompressModeKey, row.upkCompressMode);
  Logger::Log("GameConfig.Awake() isFlagPlatformTag: {}", text::FromBool(editionChanged));

  if (editionChanged || engineChanged || compressionChanged) {
    deleteHostUrl();
    deleteSourcesUpdateURL();
    deleteVersionFileURL();
  }
  Util::SetString(kCompressModeKey, row.upkCompressMode);
  if (engineChanged) {
    Logger::Log("GameConfig.Awake() Application.Quit.");
    LocalPrefs::DeleteAll();
  }
  Util::SetString(kEngineVersionKey, Application::engineVersion());
  Util::SetString(key_platformTag, edition);
}

void GameConfig::CopySwitchesToAssets() const {
  AssetMgr::useLocalAsset = useLocalAssets;
  AssetMgr::instance().printUseAssets = printUseAssets;
  AssetConst::usePCAssets = usePCAssets;
  AssetConst::langType = languageType;
  AssetConst::IOS_Assets_ChangeSize = useChangeSize;
  AssetConst::IOS_Assets_ChangeName = useChangeName;
  AssetConst::IOS_Assets_UseXXtea = useXXtea;
  AssetConst::IOS_Assets_MaJiaBao = isMaJiaBao;
  AssetConst::XXTeaKeyStr = xxTeaKeyStr;
}

void GameConfig::BecomeInstance() {
  if (_instance) {
    Destroy(this);
    return;
  }
  _instance = this;
  owner().KeepAcrossScenes();
  _cachePath = Application::persistentDataPath() + "/";
  _localAssetsPath = PackagedFilesAddress();
}

void GameConfig::LoadAssetMaps() const {
  if (AssetConst::IOS_Assets_UseXXtea) XXTea::InitAESSMapFile();
  BundleCreater::SetMapFileDic();
  if (AssetConst::IOS_Assets_UseXXtea) BundleCreater::SetXXTeaKeyBytes();
  ChangeClassName::InitClassNameMapFiles();
  if (isRandomBundelFilePathAndName) RandomBundlePathAndNameX::GetRandomBudelMapFile(false);
}

PlatformData& GameConfig::platformData() {
  if (!_platformData) {
    const std::shared_ptr<PlatformData> row = PlatformDataAll::Resolve(platformTag);
    DecipherAddresses(*row);
    row->CheckAddresses();
    _platformData = row;
  }
  return *_platformData;
}

void GameConfig::SetPlatformData(std::shared_ptr<PlatformData> row) { _platformData = std::move(row); }

std::string GameConfig::DecryptUrlOrIp(std::string_view text) {
  const std::string& key = PlatformData::urlOrIpKey;
  return XXTea::Decrypt(text::ReplaceAll(text, key + IOSBundleToXXTea::markStr, ""), key);
}

std::string GameConfig::host() {
  Logger::Log("GameConfig:host() 1");
  return platformData().host();
}

std::string GameConfig::webUrl() { return platformData().webUrl; }
std::string GameConfig::loginUrl() { return platformData().host() + "user/login"; }
std::string GameConfig::serverlistUrl() { return platformData().host() + "server/server_list"; }
std::string GameConfig::loadBgName() { return text::ToLower(platformData().loadBgName); }
std::string GameConfig::loginBgName() { return text::ToLower(platformData().loginBgName); }
int GameConfig::platformId() { return static_cast<int>(platformData().platformId); }
std::string GameConfig::strPlatformId() { return reflect::EnumName(platformData().platformId); }
bool GameConfig::useSdk() { return platformData().useSdk; }
bool GameConfig::PreloadAppSplit() { return _instance->platformData().preloadAppSplit; }
bool GameConfig::UseVoice() { return _instance->platformData().useVoice; }

void GameConfig::SetLogLevel(int level) { Logger::level = logLevel = static_cast<Logger::LogLevel>(level); }

void GameConfig::SetAllLogStatus(bool status) {
  useLog = BindingLog::useLog = status;
  Log::SetFilter(status ? LogKind::Log : LogKind::Error);
}

void GameConfig::deleteHostUrl() {
  const std::string path = AssetConst::localCacheURI + AssetConst::file_name_hostURL;
  Logger::Log("GameConfig.deleteHostUrl() path:{}", path);
  FileTool::DeleteFile(path);
}

void GameConfig::deleteSourcesUpdateURL() {
  Logger::Log("GameConfig.deleteSourcesUpdateURL()");
  FileTool::DeleteFile(AssetConst::localCacheURI + AssetConst::file_name_sourcesUpdateURL);
}

void GameConfig::deleteVersionFileURL() {
  Logger::Log("GameConfig.deleteVersionFileURL()");
  FileTool::DeleteFile(AssetConst::localCacheURI + AssetConst::file_name_versionFileURL);
}

bool GameConfig::IsNetworkReachability() {
  const std::string state = LogHelp::instance() ? LogHelp::instance()->GetNetworkState() : "";
  Logger::LogWarning("IsNetworkReachability state {}", state);
  if (state == "no network") return false;
  const Reachability reachability = Application::reachability();
  if (reachability == Reachability::NotReachable) {
    Logger::LogWarning("cur is not have net ");
    return false;
  }
  Logger::LogWarning(reachability == Reachability::CarrierNetwork ? "cur is move net" : "cur is wifi ");
  return true;
}

}  // namespace kelt
