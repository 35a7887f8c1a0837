#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "app/interfaces.h"
#include "platform/base/files.h"
#include "platform/web/http_client.h"

namespace kelt {

/// The older downloader: one request for each file, resumed after the bytes on disk, and one chunk in each step. The
/// callbacks come on the stepping thread, and may begin the next file. Any thread may pause or clear it.
class WebLoader : public IStep, public IClear {
 public:
  /// Waits for the head of the reply. `bufferSize` is in KiB; an error waits `loadGap` steps before it is reported.
  void LoadAssets(std::string url, std::string savePath, std::function<void(bool success)> onComplete, int bufferSize,
                  int loadGap, int sleep);
  void Step() override;
  /// Steps until `Clear`, `sleep` milliseconds apart.
  void ThreadRun();
  void Pause(bool val);
  void Clear() override;

  // On the stepping thread.
  const std::optional<std::string>& error() const { return error_; }
  bool isDone() const { return isDone_; }
  int64_t countLength() const { return countLength_; }
  int64_t currentLength() const { return currentLength_; }

  /// In bytes, but in MiB for a file of 2 GiB or more.
  std::function<void(int64_t done, int64_t total)> OnUpdateProcess;
  std::function<void(const std::string& error)> OnUpdateError;
  /// Milliseconds, for the reply and for each read.
  int timeout = 10'000;

 private:
  void FPointDown();
  /// False when the file turns out to be whole already.
  bool OpenTransfer();
  void Read();
  void Finish(bool success);
  void Err(std::string text);
  void Close();

  std::recursive_mutex lockObj;
  std::optional<std::string> uri;
  std::string saveFile;
  std::function<void(bool)> _onComplete;
  std::optional<HttpResponse> _response;
  File _fileStream;
  Bytes _bufferBytes;
  int readSleep = 300;
  int _errorDelay = 0;
  int _loadGap = 10;
  bool loading = false;
  bool isDone_ = false;
  std::optional<std::string> error_;
  int64_t countLength_ = 0;
  int64_t currentLength_ = 0;
};

}  // namespace kelt
