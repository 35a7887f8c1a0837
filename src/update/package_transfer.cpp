#include "update/package_transfer.h"

#include "app/logger.h"
#include "app/util/threader.h"
#include "assets/asset_const.h"
#include "update/download/web_loader_ex.h"
#include "update/packages/pack_folder.h"

namespace kelt {

void PackageTransfer::Download(const DownloadSettings& settings) {
  // The callbacks keep this alive until `StopDownload` clears them.
  const auto self = shared_from_this();
  const auto onComplete = [self](bool success) {
    if (success) self->SetDownloaded();
  };
  loader_ = std::make_shared<WebLoaderEX>();
  loader_->OnUpdateProcess = [self](int64_t done, int64_t total) { self->SetProgress(done, total); };
  loader_->OnUpdateError = [self](const std::string& error) { self->SetFailed(error); };
  try {
    loader_->LoadAssets(url_, savePath_, onComplete, settings.bufferSize, settings.loadGap, settings.sleep,
                        settings.force, settings.maxParts);
  } catch (const std::exception& exception) {
    SetFailed(std::string("ioError") + exception.what());
  }
}

void PackageTransfer::StepDownload() {
  if (loader_) loader_->Step();
}

void PackageTransfer::RunDownloadOnOwnThread() { Threader::RunFunc(WorkItem(loader_, &WebLoaderEX::ThreadRun), true); }

void PackageTransfer::PauseDownload(bool pause) {
  if (loader_) loader_->Pause(pause);
}

void PackageTransfer::StopDownload() {
  if (loader_) std::exchange(loader_, nullptr)->Clear();
}

void PackageTransfer::Unpack(std::string mode, bool overwrite, bool ownThread, std::function<void(bool)> onEnd) {
  {
    const std::scoped_lock lock(mutex_);
    stage_ = Stage::Unpacking;
    unpacking_ = true;
    progress_.reset();
  }
  const auto unpack = [self = shared_from_this(), mode = std::move(mode), folder = AssetConst::localCacheURI, overwrite,
                       onEnd = std::move(onEnd)] { self->RunUnpack(mode, folder, overwrite, onEnd); };
  Threader::RunFunc(unpack, ownThread);
}

void PackageTransfer::RunUnpack(const std::string& mode, const std::string& folder, bool overwrite,
                                const std::function<void(bool)>& onEnd) {
  std::vector<std::string> entries;
  std::string error;
  try {
    const auto report = [this](int64_t done, int64_t total) { SetProgress(done, total); };
    PackFolder::UnpackByMode(mode, savePath_, folder, report, &entries, overwrite);
  } catch (const std::exception& exception) {
    error = std::string("ioError") + exception.what();
    Logger::LogWarning(error);
  }
  if (onEnd) onEnd(error.empty());

  const std::scoped_lock lock(mutex_);
  entries_ = std::move(entries);
  unpacking_ = false;
  if (stage_ == Stage::Failed) return;
  stage_ = error.empty() ? Stage::Unpacked : Stage::Failed;
  error_ = std::move(error);
}

PackageTransfer::Stage PackageTransfer::stage() const {
  const std::scoped_lock lock(mutex_);
  return stage_;
}

bool PackageTransfer::isUnpacking() const {
  const std::scoped_lock lock(mutex_);
  return unpacking_;
}

std::string PackageTransfer::error() const {
  const std::scoped_lock lock(mutex_);
  return error_;
}

std::optional<PackageTransfer::Progress> PackageTransfer::progress() const {
  const std::scoped_lock lock(mutex_);
  return progress_;
}

std::optional<PackageTransfer::Progress> PackageTransfer::TakeNewProgress() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(progress_, std::nullopt);
}

std::vector<std::string> PackageTransfer::TakeEntries() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(entries_, {});
}

void PackageTransfer::SetProgress(int64_t done, int64_t total) {
  const std::scoped_lock lock(mutex_);
  progress_ = {done, total};
}

void PackageTransfer::SetDownloaded() {
  const std::scoped_lock lock(mutex_);
  if (stage_ == Stage::Downloading) stage_ = Stage::Downloaded;
}

void PackageTransfer::SetFailed(const std::string& error) {
  Logger::LogWarning(error);
  const std::scoped_lock lock(mutex_);
  error_ = error;
  stage_ = Stage::Failed;
}

}  // namespace kelt
