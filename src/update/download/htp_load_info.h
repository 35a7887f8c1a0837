#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/base/files.h"
#include "platform/web/http_client.h"
#include "update/download/web_load_status.h"

namespace kelt {

/// One part of a segmented download: a byte range on its way into a file of its own, after the bytes which that holds
/// already. `RequestDownLoadFile` runs on a worker, and everything else on the thread that steps the loader.
class HtpLoadInfo {
 public:
  static constexpr int64_t kUnknownSize = -1;

  struct Range {
    int64_t start = 0;
    /// Inclusive. The last part's is the file's size, which servers read as "to the end".
    int64_t end = 0;
    /// With `kUnknownSize`, the part is whatever the server sends.
    int64_t size = 0;
    bool isWholeFile = false;
    /// The whole file's, on which every reply must agree; `kUnknownSize` when the server does not say.
    int64_t fileSize = kUnknownSize;
  };

  struct Failure {
    /// "netError" or "ioError".
    std::string errorFlagType;
    std::string errorFlag;
    std::string message;
    /// The server sent the whole file where a range was asked for.
    bool rangeIgnored = false;
  };

  HtpLoadInfo(std::string url, std::string savePartPath, Range range, int buffSize, int writeSleep);

  /// True only the first time.
  bool ClaimStart() { return !started_.exchange(true); }
  /// The whole transfer.
  void RequestDownLoadFile();
  /// Ends the transfer without waiting for it. Once this returns, the file is never touched again.
  void Clear();

  WebLoadStatus GetCurStatus() const { return curStatus; }
  /// Set before the status becomes `Error`, and not to be read until then.
  const Failure& GetError() const { return error; }
  /// The last activity, in Unix seconds.
  int64_t GetLoadTime() const { return loadTime; }
  /// The bytes that the file holds.
  int64_t curSize() const { return curSize_; }

 private:
  void OpenFile();
  void TryRequests();
  void AfterRequest(HttpResponse& reponse);
  void Save(HttpResponse& reponse);
  /// Finishes the part once its file holds the whole range.
  bool CheckLoaded();
  void OnLoaded();
  void OnError(Failure failure);
  /// A reply that goes past what was asked for: logged, and a network error.
  void Refuse(std::string reason);
  bool isComplete() const { return range_.size != kUnknownSize && curSize_ >= range_.size; }
  void Rest(double seconds) const;
  /// Runs `action` under the file's lock; throws instead once the part is cleared.
  template <class Action>
  void WithFile(Action action);

  const std::string partUrl;
  const std::string savePath;
  const Range range_;
  const int _bufferSize;
  const int m_writeSleep;

  std::atomic<bool> started_ = false;
  std::atomic<WebLoadStatus> curStatus = WebLoadStatus::Inited;
  std::atomic<int64_t> curSize_ = 0;
  std::atomic<int64_t> loadTime;
  Failure error;

  Cancellation cancellation_;
  std::mutex fileMutex_;
  File fileStream;
};

}  // namespace kelt
