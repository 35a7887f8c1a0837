#include "platform/reflect/registry.h"
#include "update/update_types.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

void DescribeUpdateEnums(reflect::Registry& types) {
  types.Enum<UpdateState>("Core.UpdateState", {{"wait", UpdateState::wait},
                                               {"preDownload", UpdateState::preDownload},
                                               {"none", UpdateState::none},
                                               {"loadPreCfg", UpdateState::loadPreCfg},
                                               {"checkServerDeliver", UpdateState::checkServerDeliver},
                                               {"checkUpdate", UpdateState::checkUpdate},
                                               {"loadVersionData", UpdateState::loadVersionData},
                                               {"loadPreFiles", UpdateState::loadPreFiles},
                                               {"bgDownload", UpdateState::bgDownload},
                                               {"done", UpdateState::done},
                                               {"loadDBFile", UpdateState::loadDBFile},
                                               {"error", UpdateState::error}});
  types.Enum<ErrorType>("Core.ErrorType",
                        {{"net", ErrorType::net}, {"io", ErrorType::io}, {"other", ErrorType::other}});
  types.Enum<DeliverServerEnum>("DeliverServerEnum", {{"None", DeliverServerEnum::None},
                                                      {"UnInit", DeliverServerEnum::UnInit},
                                                      {"Normal", DeliverServerEnum::Normal},
                                                      {"Check", DeliverServerEnum::Check}});
  types.Enum<BGDownloadStatus>("Core.BGDownloadStatus",
                               {{"None", BGDownloadStatus::None},
                                {"RequestBGDownloadFileList", BGDownloadStatus::RequestBGDownloadFileList},
                                {"StartBGDownload", BGDownloadStatus::StartBGDownload},
                                {"BGDownloading", BGDownloadStatus::BGDownloading},
                                {"WaitBGDownload", BGDownloadStatus::WaitBGDownload}});
  types.Enum<HandleResRackageEnum>("Core.HandleResRackageEnum",
                                   {{"Error", HandleResRackageEnum::Error},
                                    {"None", HandleResRackageEnum::None},
                                    {"StartDownload", HandleResRackageEnum::StartDownload},
                                    {"Downloading", HandleResRackageEnum::Downloading},
                                    {"DownloadComplete", HandleResRackageEnum::DownloadComplete},
                                    {"UnpackResPackage", HandleResRackageEnum::UnpackResPackage},
                                    {"UnpackResPackageComplete", HandleResRackageEnum::UnpackResPackageComplete}});
}

// Scripts give the texts one by one, or as a list.
template <class... Texts>
std::string FormatUrl(const std::string& format, Texts... texts) {
  return VersionMgr::FormatUrl(format, {texts...});
}

}  // namespace

void DescribeVersionMgr(reflect::Registry& types) {
  using Text = const std::string&;
  DescribeUpdateEnums(types);
  types.Class<VersionMgr>("Core.VersionMgr")
      .Property("instance", &VersionMgr::instance)
      .Constant("LOCAL_SHOW_VERSION_KEY", VersionMgr::LOCAL_SHOW_VERSION_KEY)
      .Constant("LOCAL_APP_DECODE_FLG", VersionMgr::LOCAL_APP_DECODE_FLG)
      .Constant("LOCAL_APP_SPLIT_FLG", VersionMgr::LOCAL_APP_SPLIT_FLG)
      .Constant("LOCAL_APP_SPLIT_SCENE_FLG", VersionMgr::LOCAL_APP_SPLIT_SCENE_FLG)
      .Constant("DOWNLOADED_FILES_VER", VersionMgr::DOWNLOADED_FILES_VER)
      .Constant("DOWNLOADED_FILES_INDEX", VersionMgr::DOWNLOADED_FILES_INDEX)
      .Method("Init", &VersionMgr::Init)
      .Method("StartUpdate", &VersionMgr::StartUpdate)
      .Method("Step", &VersionMgr::Step)
      .Method("Clear", &VersionMgr::Clear)
      .Method("ResetAllStatu", &VersionMgr::ResetAllStatu)
      .Method("SetUpdateState", &VersionMgr::SetUpdateState)
      .Method("GetDeliverState", &VersionMgr::GetDeliverState)
      .Method("PreDownload", &VersionMgr::PreDownload)
      .Method("PreLoadFiles", &VersionMgr::PreLoadFiles)
      .Method("BGDownload", &VersionMgr::BGDownload)
      .Method("GetBundleCRC", &VersionMgr::GetBundleCRC)
      .Method("NeedDownloadFile", &VersionMgr::NeedDownloadFile)
      .Method("UpdateNeedDownloadFiles", &VersionMgr::UpdateNeedDownloadFiles)
      .Method("UpdateNeedDownloadFilesByList", &VersionMgr::UpdateNeedDownloadFilesByList)
      .Method("IsPreloadFile", &VersionMgr::IsPreloadFile)
      .Method("InAppSource", &VersionMgr::InAppSource)
      .Method("GetShowVersion", &VersionMgr::GetShowVersion)
      .Method("GetShowNewVersion", &VersionMgr::GetShowNewVersion)
      .Method("GetVersionTime", &VersionMgr::GetVersionTime)
      .Method("DeleteCache", &VersionMgr::DeleteCache)
      .Method("HandleResPackage", &VersionMgr::HandleResPackage)
      .Method("DownloadResPackage", &VersionMgr::DownloadResPackage)
      .Method("SetComplete", &VersionMgr::SetComplete)
      .Method("PauseResPackageHandle", &VersionMgr::PauseResPackageHandle)
      .Method("GetCurrProgress", &VersionMgr::GetCurrProgress)
      .Method("GetTotalProgress", &VersionMgr::GetTotalProgress)
      .Method("SetProgressByCoroutine", &VersionMgr::SetProgressByCoroutine)
      .Method("SetProgressPercent", &VersionMgr::SetProgressPercent)
      .Method("GetAppUpdateURL", &VersionMgr::GetAppUpdateURL)
      .Method("GetTempPath", &VersionMgr::GetTempPath)
      .Method("GetRandomString", &VersionMgr::GetRandomString)
      .Method("ConvertPathWithHash", &VersionMgr::ConvertPathWithHash)
      .Method("isNeedReadLocalFile", WithDefaults(&VersionMgr::isNeedReadLocalFile, std::string()))
      .Method("SetError", [](VersionMgr& self, std::optional<std::string> error) { self.SetError(error.value_or("")); })
      .Method("FormatUrl", &VersionMgr::FormatUrl, &FormatUrl<>, &FormatUrl<Text>, &FormatUrl<Text, Text>,
              &FormatUrl<Text, Text, Text>, &FormatUrl<Text, Text, Text, Text>,
              &FormatUrl<Text, Text, Text, Text, Text>)
      .Property("state", &VersionMgr::state, &VersionMgr::SetState)
      .Property("sourcesUpdateURL", &VersionMgr::sourcesUpdateURL, &VersionMgr::SetSourcesUpdateURL)
      .Property("versionFileURL", &VersionMgr::versionFileURL, &VersionMgr::SetVersionFileURL)
      .Property("remoteVersionURL", &VersionMgr::remoteVersionURL)
      .Property("remotePreCfgURL", &VersionMgr::remotePreCfgURL)
      .Property("remoteBgDownloadVerURL", &VersionMgr::remoteBgDownloadVerURL)
      .Property("localVersionPath", &VersionMgr::localVersionPath)
      .Property("localResPackageCrcFile", &VersionMgr::localResPackageCrcFile)
      .Property("localAppBreakUpkCrcFile", &VersionMgr::localAppBreakUpkCrcFile)
      .Property("resPackageFiles", &VersionMgr::resPackageFiles)
      .Field("appUpdateURL", &VersionMgr::appUpdateURL)
      .Field("serverHotUpdate", &VersionMgr::serverHotUpdate)
      .Field("serverPrivacyDefault", &VersionMgr::serverPrivacyDefault)
      .Field("SPLIT_NUM", &VersionMgr::SPLIT_NUM)
      .Field("RES_PACKAGE_INDEX", &VersionMgr::RES_PACKAGE_INDEX)
      .Field("downloadFiles", &VersionMgr::downloadFiles)
      .Field("onState", &VersionMgr::onState)
      .Field("onProcess", &VersionMgr::onProcess)
      .Field("onComplete", &VersionMgr::onComplete)
      .Field("onError", &VersionMgr::onError)
      .Field("onAppUpdate", &VersionMgr::onAppUpdate)
      .Field("platfrom_dir", &VersionMgr::platfrom_dir)
      .Field("stringFormat2", &VersionMgr::stringFormat2)
      .Field("stringFormat3", &VersionMgr::stringFormat3)
      .Field("stringFormat4", &VersionMgr::stringFormat4)
      .Field("stringFormat5", &VersionMgr::stringFormat5)
      .Field("streamingFileSizes", &VersionMgr::streamingFileSizes)
      .Field("mainAssetsList", &VersionMgr::mainAssetsList)
      .Field("_installBuildTime", &VersionMgr::_installBuildTime)
      .Field("currProgress", &VersionMgr::currProgress)
      .Field("totalProgress", &VersionMgr::totalProgress)
      .Field("bgDownloadStatu", &VersionMgr::bgDownloadStatu)
      .Field("handleResPackageStatu", &VersionMgr::handleResPackageStatu)
      .Field("currSplitIndex", &VersionMgr::currSplitIndex)
      .Field("curReadSleep", &VersionMgr::curReadSleep)
      .Field("errorCount", &VersionMgr::errorCount)
      .Field("clearCacheFlg", &VersionMgr::clearCacheFlg);
}

}  // namespace kelt
