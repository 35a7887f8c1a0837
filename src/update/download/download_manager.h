#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace kelt {

class WorkerThread;

/// An older queue of addresses with a worker of its own, which the update does not use. The worker takes each address
/// in turn and starts no transfer, so nothing in the client raises the two handlers. Any thread may call it.
class DownloadManager {
 public:
  struct DownloadData {
    int64_t bytesReceived = 0;
    int64_t totalBytesToReceive = 0;
    int progressPercentage = 0;
  };

  static DownloadManager& instance();
  /// Logs an error: there should be only the one.
  DownloadManager();
  ~DownloadManager() { Dispose(); }

  /// Start and stop the worker.
  void Init();
  void Dispose();

  /// Dropped, with a logged error, while the address is in progress.
  void Download(const std::string& url, std::function<void(bool success)> callback);
  std::optional<DownloadData> GetDownloadData(const std::string& url) const;
  /// The address that the worker took last, under which the handlers file what they hear.
  std::string currDownloadFile() const;

  void _ProgressChanged(const DownloadData& progress);
  void _DownloadFileCompleted(bool cancelled, bool failed);

 private:
  /// What the worker co-owns.
  struct Shared {
    void _OnUpdate();

    std::mutex _locker;
    std::shared_ptr<WorkerThread> _thread;
    std::deque<std::string> _queue;
    std::string _currDownloadFile;
    std::map<std::string, std::function<void(bool)>> _callbacks;
    std::map<std::string, DownloadData> _downloadDatas;
  };
  struct TheOne {};

  explicit DownloadManager(TheOne) {}

  const std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace kelt
