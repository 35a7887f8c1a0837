#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelt {

class WebLoaderEX;

/// One package on its way from the server into the cache. Its workers co-own it and leave their news here, where the
/// main thread collects it; so the workers of one package can never be mistaken for those of another.
class PackageTransfer : public std::enable_shared_from_this<PackageTransfer> {
 public:
  enum class Stage { Downloading, Downloaded, Unpacking, Unpacked, Failed };

  /// As `WebLoaderEX::LoadAssets` takes them.
  struct DownloadSettings {
    int bufferSize;
    int loadGap;
    int sleep;
    bool force;
    int maxParts;
  };

  struct Progress {
    int64_t done = 0;
    int64_t total = 0;
  };

  PackageTransfer(std::string url, std::string savePath) : url_(std::move(url)), savePath_(std::move(savePath)) {}

  const std::string& url() const { return url_; }
  const std::string& savePath() const { return savePath_; }

  // Main thread.

  /// Arms the download, which then needs either `StepDownload` in every frame or `RunDownloadOnOwnThread`. Settings
  /// that make no sense fail the transfer.
  void Download(const DownloadSettings& settings);
  void StepDownload();
  void RunDownloadOnOwnThread();
  void PauseDownload(bool pause);
  void StopDownload();

  /// Unpacks into the cache by an edition's compression mode. `onEnd` runs on the worker, before the stage changes.
  void Unpack(std::string mode, bool overwrite, bool ownThread, std::function<void(bool success)> onEnd = {});

  // Any thread.

  Stage stage() const;
  /// A worker is reading the package, or about to.
  bool isUnpacking() const;
  std::string error() const;
  /// The newest report of this stage; none before the first. The second form gives each report only once.
  std::optional<Progress> progress() const;
  std::optional<Progress> TakeNewProgress();
  /// The entries that the unpack met, once it has ended.
  std::vector<std::string> TakeEntries();

  void SetProgress(int64_t done, int64_t total);
  void SetDownloaded();
  void SetFailed(const std::string& error);

 private:
  void RunUnpack(const std::string& mode, const std::string& folder, bool overwrite,
                 const std::function<void(bool)>& onEnd);

  const std::string url_;
  const std::string savePath_;
  std::shared_ptr<WebLoaderEX> loader_;

  mutable std::mutex mutex_;
  Stage stage_ = Stage::Downloading;
  bool unpacking_ = false;
  std::string error_;
  std::optional<Progress> progress_;
  std::vector<std::string> entries_;
};

}  // namespace kelt
