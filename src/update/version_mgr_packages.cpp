// The two kinds of package: the split package of the start-up chain, and the resource packages that scripts ask for.

#include "app/engine.h"
#include "app/game_config.h"
#include "app/log_help.h"
#include "app/util/file_tool.h"
#include "app/util/local_prefs.h"
#include "assets/asset_const.h"
#include "sdk/platform_data.h"
#include "sdk/sdk_helper.h"
#include "update/download/partial_download.h"
#include "update/package_transfer.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

using Stage = PackageTransfer::Stage;

constexpr PackageTransfer::DownloadSettings kSplitPackageSettings = {
    .bufferSize = 204'800, .loadGap = 30, .sleep = 1, .force = true, .maxParts = 2};

void Upload(const std::string& event) {
  if (const Ref<LogHelp>& log = LogHelp::instance()) log->SendLogToServer(event);
}

void AnnounceUnpack(bool success) {
  Engine::Enqueue([success] {
    SDKHelper::instance()->OnMessage(fmt::format("msgtolua::MSG_update_unpack::{}::", success ? "SUCC" : "FAIL"));
  });
}

}  // namespace

PackageTransfer* VersionMgr::currentTransfer() const {
  return (_state == UpdateState::preDownload ? splitPackage_ : resPackage_).get();
}

void VersionMgr::SetProgressPercent(int64_t processSize, int64_t fileSize) {
  if (PackageTransfer* transfer = currentTransfer()) transfer->SetProgress(processSize, fileSize);
}

void VersionMgr::SetError(const std::string& error) {
  PackageTransfer* transfer = currentTransfer();
  if (transfer && !error.empty()) transfer->SetFailed(error);
}

void VersionMgr::StopPackageDownloads() {
  if (splitPackage_) splitPackage_->StopDownload();
  if (!resPackage_) return;
  resPackage_->StopDownload();
  if (resPackage_->stage() == Stage::Downloading)
    resPackage_->SetFailed("netError the update has stopped the download");
}

// The split package.

std::string VersionMgr::remoteBreakAppUpkURL() const {
  return FormatUrl(stringFormat4, {_sourcesUpdateURL, AssetConst::PLATFROM_DIR, AssetConst::breakAppUpkName, ".rar"});
}

std::string VersionMgr::localBreakAppUpkURL() const {
  return FormatUrl(stringFormat3, {AssetConst::localCacheURI, AssetConst::breakAppUpkName, ".rar"});
}

void VersionMgr::PreDownload() {
  switch (_preDownloadStatu) {
    case PreDownloadEnum::None:
      return StartSplitPackage();
    case PreDownloadEnum::DownLoading:
      return FollowSplitDownload();
    case PreDownloadEnum::DownloadComplete:
      return ReleaseBreakAppUpk();
    case PreDownloadEnum::UnPacking:
      return FollowSplitUnpack();
    case PreDownloadEnum::UnPackComplete:
      return FinishSplitPackage();
    case PreDownloadEnum::Error:
      return FailSplitPackage();
  }
}

void VersionMgr::StartSplitPackage() {
  if (splitPackage_) {
    // An earlier run's worker is still reading the file that this one would write.
    if (splitPackage_->isUnpacking()) return;
    std::exchange(splitPackage_, nullptr)->StopDownload();
  }
  if (!GameConfig::instance()->isLoadAppBreakUpk || LocalPrefs::GetInt(AssetConst::isLoadedAppBreakKey) == 1) {
    _preDownloadStatu = PreDownloadEnum::UnPackComplete;
    return;
  }
  _preDownloadStatu = PreDownloadEnum::DownLoading;
  splitPackage_ = std::make_shared<PackageTransfer>(remoteBreakAppUpkURL(), localBreakAppUpkURL());
  splitPackage_->Download(kSplitPackageSettings);
  Upload("OnBreakAppUpkLoadedStart");
}

void VersionMgr::FollowSplitDownload() {
  splitPackage_->StepDownload();
  if (splitPackage_->stage() == Stage::Downloading) {
    // The download fills the first half of the bar, and the unpack the second.
    if (const auto progress = splitPackage_->progress()) OnProgress(progress->done / 2, progress->total);
    return;
  }
  splitPackage_->StopDownload();
  _preDownloadStatu =
      splitPackage_->stage() == Stage::Failed ? PreDownloadEnum::Error : PreDownloadEnum::DownloadComplete;
  Upload("OnBreakAppUpkLoadedEnd");
}

void VersionMgr::ReleaseBreakAppUpk() {
  _preDownloadStatu = PreDownloadEnum::UnPacking;
  splitPackage_->Unpack(AssetConst::compress_mode_rar, true, true);
}

void VersionMgr::FollowSplitUnpack() {
  const Stage stage = splitPackage_->stage();
  if (stage == Stage::Unpacked) _preDownloadStatu = PreDownloadEnum::UnPackComplete;
  if (stage == Stage::Failed) _preDownloadStatu = PreDownloadEnum::Error;
  const auto [done, total] = splitPackage_->progress().value_or(PackageTransfer::Progress{1, 2});
  OnProgress(total / 2 + done / 2, total);
}

void VersionMgr::FinishSplitPackage() {
  splitPackage_.reset();
  LocalPrefs::SetInt(AssetConst::isLoadedAppBreakKey, 1);
  LocalPrefs::Save();
  FileTool::DeleteFile(localBreakAppUpkURL());
  ApplyCrcListFile(localAppBreakUpkCrcFile());
  SetUpdateState(UpdateState::loadPreFiles);
}

void VersionMgr::FailSplitPackage() {
  FileTool::DeleteFile(localBreakAppUpkURL());
  const std::string error = splitPackage_->error();
  OnError(error.starts_with("netError") ? ErrorType::net : ErrorType::io, error, true);
}

// Resource packages.

void VersionMgr::HandleResPackage(std::string url, std::string savePath, ProgressCallback onDowmloadProgress,
                                  ProgressCallback onUnpackProgress, std::function<void(bool)> onComplete,
                                  std::function<void(const std::string&)> onError, bool over, int bufferSize,
                                  int loadGap, int sleep, bool force) {
  resPackageJob_ = {std::move(url),
                    std::move(savePath),
                    std::move(onDowmloadProgress),
                    std::move(onUnpackProgress),
                    std::move(onComplete),
                    std::move(onError),
                    over,
                    bufferSize,
                    loadGap,
                    sleep,
                    force};
  handleResPackageStatu = HandleResRackageEnum::StartDownload;
}

void VersionMgr::HandleResPackageStep() {
  using Status = HandleResRackageEnum;
  if (handleResPackageStatu == Status::None) return;
  if (handleResPackageStatu == Status::StartDownload) return DownloadResPackage();
  if (handleResPackageStatu == Status::Error || handleResPackageStatu == Status::UnpackResPackageComplete)
    return EndResPackage();
  // A script can set the status without a job.
  if (!resPackage_) return;
  handleResPackageStatu == Status::DownloadComplete ? UnpackResPackage() : FollowResPackage();
}

void VersionMgr::DownloadResPackage() {
  handleResPackageStatu = HandleResRackageEnum::StartDownload;
  // The job that this one replaces may share its file, so its unpack ends first.
  if (resPackage_ && resPackage_->isUnpacking()) return;
  const ResPackageJob& job = resPackageJob_;
  if (const std::shared_ptr<PackageTransfer> replaced = ReleaseResPackage()) {
    const bool resumable = replaced->url() == job.url && replaced->savePath() == job.savePath;
    if (!resumable) Guarded([&] { PartialDownload(replaced->savePath()).Discard(); });
  }

  handleResPackageStatu = HandleResRackageEnum::Downloading;
  resPackage_ = std::make_shared<PackageTransfer>(job.url, job.savePath);
  resPackage_->Download({job.bufferSize, job.loadGap, job.sleep, job.force, 1});
  resPackage_->RunDownloadOnOwnThread();
}

void VersionMgr::PauseResPackageHandle(bool pause) {
  if (resPackage_) resPackage_->PauseDownload(pause);
}

void VersionMgr::SetComplete(bool success) {
  if (success && resPackage_) resPackage_->SetDownloaded();
}

void VersionMgr::FollowResPackage() {
  const bool downloading = handleResPackageStatu == HandleResRackageEnum::Downloading;
  const Stage stage = resPackage_->stage();
  if (stage != Stage::Downloading) resPackage_->StopDownload();
  if (stage == Stage::Downloaded) handleResPackageStatu = HandleResRackageEnum::DownloadComplete;
  if (stage == Stage::Unpacked) handleResPackageStatu = HandleResRackageEnum::UnpackResPackageComplete;
  if (stage == Stage::Failed) handleResPackageStatu = HandleResRackageEnum::Error;

  // Last, since the callback may start another job.
  const ProgressCallback report = downloading ? resPackageJob_.onDownloadProgress : resPackageJob_.onUnpackProgress;
  const auto progress = resPackage_->TakeNewProgress();
  if (report && progress) Guarded([&] { report(progress->done, progress->total); });
}

void VersionMgr::UnpackResPackage() {
  handleResPackageStatu = HandleResRackageEnum::UnpackResPackage;
  resPackage_->Unpack(GameConfig::instance()->platformData().resPackageCompressMode, resPackageJob_.overFiles, false,
                      AnnounceUnpack);
}

std::shared_ptr<PackageTransfer> VersionMgr::ReleaseResPackage() {
  if (!resPackage_) return nullptr;
  resPackage_->StopDownload();
  for (std::string& entry : resPackage_->TakeEntries()) _resPackageFiles.push_back(std::move(entry));
  if (resPackage_->stage() == Stage::Unpacked) {
    ApplyCrcListFile(localResPackageCrcFile());
  } else if (resPackage_->stage() == Stage::Failed) {
    // The list of a package that broke off names bundles which never arrived.
    FileTool::DeleteFile(localResPackageCrcFile());
  }
  return std::exchange(resPackage_, nullptr);
}

void VersionMgr::EndResPackage() {
  const bool failed = handleResPackageStatu == HandleResRackageEnum::Error;
  // The job is taken out before its callback runs, which may start the next one.
  const ResPackageJob job = std::exchange(resPackageJob_, {});
  const std::shared_ptr<PackageTransfer> transfer = ReleaseResPackage();
  handleResPackageStatu = HandleResRackageEnum::None;
  Guarded([&] {
    if (failed && job.onError) job.onError(transfer ? transfer->error() : "");
    if (!failed && job.onComplete) job.onComplete(true);
  });
  if (!resPackage_ || resPackage_->savePath() != job.savePath) FileTool::DeleteFile(job.savePath);
}

}  // namespace kelt
