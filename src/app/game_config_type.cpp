#include "app/game_config.h"
#include "platform/reflect/registry.h"
#include "sdk/platform_data.h"

namespace kelt {
namespace {

void DescribeLanguages(reflect::Registry& types) {
  types.Enum<Language>("Language", {{"CN", Language::CN},
                                    {"TC", Language::TC},
                                    {"VN", Language::VN},
                                    {"EN", Language::EN},
                                    {"KR", Language::KR},
                                    {"TH", Language::TH},
                                    {"RU", Language::RU}});
  types.Enum<LanguageId>("LanguageId", {{"NeedUpdate", LanguageId::NeedUpdate},
                                        {"AskUpdate", LanguageId::AskUpdate},
                                        {"Notice", LanguageId::Notice},
                                        {"SuggestDownload", LanguageId::SuggestDownload},
                                        {"Reconnet", LanguageId::Reconnet},
                                        {"OldVersionNeedUpdate", LanguageId::OldVersionNeedUpdate},
                                        {"CheckUpdate", LanguageId::CheckUpdate},
                                        {"CheckDownload", LanguageId::CheckDownload},
                                        {"CheckRealease", LanguageId::CheckRealease},
                                        {"CheckApkRealeas", LanguageId::CheckApkRealeas},
                                        {"LoadAssetToMembery", LanguageId::LoadAssetToMembery},
                                        {"UpdateFinish", LanguageId::UpdateFinish},
                                        {"Error", LanguageId::Error},
                                        {"NotEnough", LanguageId::NotEnough},
                                        {"LoadConfigFaild", LanguageId::LoadConfigFaild},
                                        {"ExitGame", LanguageId::ExitGame},
                                        {"ExitGameHint", LanguageId::ExitGameHint},
                                        {"CheckApkRealeas1", LanguageId::CheckApkRealeas1},
                                        {"CheckApkRealeas2", LanguageId::CheckApkRealeas2},
                                        {"CheckApkRealeas3", LanguageId::CheckApkRealeas3},
                                        {"LoadAppBreakUpk", LanguageId::LoadAppBreakUpk},
                                        {"CurVersionTip", LanguageId::CurVersionTip},
                                        {"NewVersionTip", LanguageId::NewVersionTip},
                                        {"GameTip", LanguageId::GameTip},
                                        {"TipTitle", LanguageId::TipTitle},
                                        {"Confirm", LanguageId::Confirm},
                                        {"Cancel", LanguageId::Cancel}});
  types.Class<LanguageData>("LanguageData").Stored("id", &LanguageData::id).Stored("value", &LanguageData::value);
  types.Class<LanguageConfig>("LanguageConfig")
      .Stored("language", &LanguageConfig::language)
      .Stored("datas", &LanguageConfig::datas)
      .Stored("fonts", &LanguageConfig::fonts);
  types.Class<LanguageConfigs, Asset>("LanguageConfigs").Stored("tpls", &LanguageConfigs::tpls);
}

}  // namespace

void DescribeGameConfig(reflect::Registry& types) {
  DescribeLanguages(types);
  types.Class<GameConfig, Component>("GameConfig")
      .Stored("platformTag", &GameConfig::platformTag)
      .Stored("key_platformTag", &GameConfig::key_platformTag)
      .Stored("debugFlg", &GameConfig::debugFlg)
      .Stored("useLocalAssets", &GameConfig::useLocalAssets)
      .Stored("useLocalLua", &GameConfig::useLocalLua)
      .Stored("usePCAssets", &GameConfig::usePCAssets)
      .Stored("printUseAssets", &GameConfig::printUseAssets)
      .Stored("languageType", &GameConfig::languageType)
      .Stored("frameRate", &GameConfig::frameRate)
      .Stored("gameID", &GameConfig::gameID)
      .Stored("logLevel", &GameConfig::logLevel)
      .Stored("useLog", &GameConfig::useLog)
      .Stored("useChangeSize", &GameConfig::useChangeSize)
      .Stored("useChangeName", &GameConfig::useChangeName)
      .Stored("useXXtea", &GameConfig::useXXtea)
      .Stored("xxTeaKeyStr", &GameConfig::xxTeaKeyStr)
      .Stored("isMaJiaBao", &GameConfig::isMaJiaBao)
      .Stored("isChangeBundlePathAndName", &GameConfig::isChangeBundlePathAndName)
      .Stored("isRandomBundelFilePathAndName", &GameConfig::isRandomBundelFilePathAndName)
      .Stored("checkXXKey", &GameConfig::checkXXKey)
      .Stored("isNeedSubmitXX", &GameConfig::isNeedSubmitXX)
      .Stored("cameraLensRotation", &GameConfig::cameraLensRotation)
      .Stored("cameraAngle", &GameConfig::cameraAngle)
      .Stored("cameraOffsetY", &GameConfig::cameraOffsetY)
      .Stored("cameraDistance", &GameConfig::cameraDistance)
      .Stored("roleLevel", &GameConfig::roleLevel)
      .Stored("needDownloadResLv", &GameConfig::needDownloadResLv)
      .Stored("LanguageStrList", &GameConfig::LanguageStrList)
      .Stored("langueListFlag", &GameConfig::langueListFlag)
      .Stored("languageConfig", &GameConfig::languageConfig)
      .Stored("isLoadAppBreakUpk", &GameConfig::isLoadAppBreakUpk)
      .Stored("isCkStatus", &GameConfig::isCkStatus)
      .Stored("useLight", &GameConfig::useLight)
      .Stored("useSdkToken", &GameConfig::useSdkToken)
      .Stored("uiSize", &GameConfig::uiSize)
      .Stored("maxPlayerCount", &GameConfig::maxPlayerCount)
      .Field("platformTagValue", &GameConfig::platformTagValue)
      .Field("csVersion", &GameConfig::csVersion)
      .Field("useDB", &GameConfig::useDB)
      .Field("checkHostUrl", &GameConfig::checkHostUrl)
      .Field("autoLogin", &GameConfig::autoLogin)
      .Field("lanCfg", &GameConfig::lanCfg)
      .Field("serverGivedHost", &GameConfig::serverGivedHost)
      .Field("clientSecret", &GameConfig::clientSecret)
      .Field("serverSecret", &GameConfig::serverSecret)
      .Field("initPlatformTag", &GameConfig::initPlatformTag)
      .Field("installBuildTime", &GameConfig::installBuildTime)
      .Field("_curConfig", &GameConfig::_curConfig)
      .Field("_languageDic", &GameConfig::_languageDic)
      .Field("_cachePath", &GameConfig::_cachePath)
      .Field("_localAssetsPath", &GameConfig::_localAssetsPath)
      .Field("_platformData", &GameConfig::_platformData)
      .Property(
          "platformData",
          [](GameConfig& self) {
            self.platformData();
            return self._platformData;
          },
          &GameConfig::SetPlatformData)
      .Property("instance", &GameConfig::instance)
      .Property("host", &GameConfig::host)
      .Property("webUrl", &GameConfig::webUrl)
      .Property("loginUrl", &GameConfig::loginUrl)
      .Property("serverlistUrl", &GameConfig::serverlistUrl)
      .Property("loadBgName", &GameConfig::loadBgName)
      .Property("loginBgName", &GameConfig::loginBgName)
      .Property("platformId", &GameConfig::platformId)
      .Property("strPlatformId", &GameConfig::strPlatformId)
      .Property("useSdk", &GameConfig::useSdk)
      .Property("cachePath", &GameConfig::cachePath)
      .Property("localAssetsPath", &GameConfig::localAssetsPath)
      .Method("DecryptUrlOrIp", &GameConfig::DecryptUrlOrIp)
      .Method("PreloadAppSplit", &GameConfig::PreloadAppSplit)
      .Method("UseVoice", &GameConfig::UseVoice)
      .Method("SetRoleLevel", &GameConfig::SetRoleLevel)
      .Method("GetRoleLevel", &GameConfig::GetRoleLevel)
      .Method("SetNeedDownloadResLv", &GameConfig::SetNeedDownloadResLv)
      .Method("GetNeedDownloadResLv", &GameConfig::GetNeedDownloadResLv)
      .Method("SetLogLevel", &GameConfig::SetLogLevel)
      .Method("SetAllLogStatus", &GameConfig::SetAllLogStatus)
      .Method("deleteHostUrl", &GameConfig::deleteHostUrl)
      .Method("deleteSourcesUpdateURL", &GameConfig::deleteSourcesUpdateURL)
      .Method("deleteVersionFileURL", &GameConfig::deleteVersionFileURL)
      .Method("IsNetworkReachability", &GameConfig::IsNetworkReachability)
      .Method("GetLanguageById", &GameConfig::GetLanguageById)
      .Method("GetFonts", &GameConfig::GetFonts)
      .Method("SetLanCfg", &GameConfig::SetLanCfg)
      .Method("LoadConfigFile", &GameConfig::LoadConfigFile)
      .Method("GetLanguageConfigInFile", &GameConfig::GetLanguageConfigInFile)
      .Method("GetLanaguegStrList", &GameConfig::GetLanaguegStrList)
      .Method("AddLanguageLoadCallback", &GameConfig::AddLanguageLoadCallback)
      .Method("CallLanguageLoadCallback", &GameConfig::CallLanguageLoadCallback)
      .Internal()
      .Method("LoadCfgToLanguageConfigInFile", &GameConfig::LoadCfgToLanguageConfigInFile);
}

}  // namespace kelt
