#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/interfaces.h"
#include "platform/base/files.h"
#include "platform/web/http_client.h"
#include "update/download/htp_load_info.h"
#include "update/download/web_load_status.h"

namespace kelt {

class PartialDownload;

/// Downloads one large file in byte ranges that are fetched side by side, resumed from disk and merged. After an error
/// it starts again, up to three times a minute. An instance serves one download.
///
/// Its owner either calls `Step` every frame or gives `ThreadRun` a thread; the callbacks come on that thread. `Pause`
/// and `Clear` may be called from any other, and do not wait for the network.
class WebLoaderEX final : public IStep, public IClear {
 public:
  /// How a device of some size takes its downloads.
  struct Tuning {
    int buffSize;
    /// Milliseconds before each write.
    int writeSleep;
    int partLimit;

    static Tuning ForMemory(int megabytes, int bufferSize, int sleep);
  };

  ~WebLoaderEX() override { Close(); }

  /// Sends nothing yet. An error waits `loadGap` steps before it is reported; `sleep` is in milliseconds. Unless
  /// `force` is set, the device's memory scales the buffer and the pause, and replaces the part limit `maxNumC`.
  /// Throws for a limit or a buffer below 1.
  void LoadAssets(std::string url, std::string savePath, std::function<void(bool success)> onComplete, int bufferSize,
                  int loadGap, int sleep, bool force, int maxNumC);
  /// The step that plans the download waits for the server's answer, ten seconds at most.
  void Step() override;
  /// Steps until `Clear`.
  void ThreadRun();
  /// Ignored during the merge.
  void Pause(bool val);
  void Clear() override;

  WebLoadStatus curStatus() const { return _curStatus; }
  /// Finished, or holding an error.
  bool isDone() const { return isDone_; }

  /// The tries of each part's request.
  static inline std::atomic<int> reConnect = 3;
  static HttpClient httpClient();
  /// The next request gets a new client, without connections or cookies.
  static void ClearHttp();
  /// In Unix seconds.
  static int64_t GetNowTime();
  static int64_t GetExistingFileSize(const std::string& path);

  // Set these before the first step.
  /// In bytes, but in MiB for a file of 2 GiB or more. The total is 0 when the server does not tell it.
  std::function<void(int64_t done, int64_t total)> OnUpdateProcess;
  /// The text begins with "netError" or "ioError". `onComplete(false)` follows.
  std::function<void(const std::string& error)> OnUpdateError;
  /// The MiB of file for each part.
  int cMMulFlag = 50;

 private:
  void FPointAndMulDown();
  void Plan(const HttpHead& head);
  /// The end of the file for the index past the last part.
  int64_t PartStart(int index) const;
  HtpLoadInfo::Range PartRange(int index) const;
  /// The first part that an interrupted merge has not taken whole, after it removes those that it has.
  int ResumeMerge(const PartialDownload& disk);
  /// Throws unless the volume holds what the download and its merge add at their peak.
  void RequireRoomForPeak(int64_t mergeCopy) const;
  void MFPointDown(const std::string& path, HtpLoadInfo::Range range);
  void MHtpDownload();
  bool CheckTimeOut();
  bool CheckLoadDone();
  void MulAllPartFiles();
  void _MulAllPartFiles();
  void MergeNextBlock();
  void Succeed();

  bool CheckError();
  bool TakePartError();
  void ReportError();
  void OnError(std::string_view type, std::string_view text, std::string_view message = {});
  void Close();

  /// Takes `lockObj` after making a step that waits for the server give it up.
  std::unique_lock<std::recursive_mutex> Interrupt();
  Cancellation NewHeadCancellation();

  /// Guards everything below but the atomics and the last group. Callbacks run under it, and may call back in.
  std::recursive_mutex lockObj;
  std::optional<std::string> m_url;
  std::string m_savePtah;
  std::function<void(bool)> _onComplete;
  std::atomic<WebLoadStatus> _curStatus = WebLoadStatus::None;
  std::atomic<bool> isDone_ = false;
  bool isLoading = false;
  bool paused_ = false;

  int _buffSize = 4096;
  int readSleep = 100;
  int writeSleep = 10;
  int m_maxSegments = 5;
  /// The download goes through part files and a merge.
  bool needSegment = true;
  int64_t m_totalSize = 0;
  /// The plan's parts, and the bytes of each but the last, which also takes the remainder.
  int m_numSegments = 1;
  int64_t partSize_ = 0;
  /// What the files of the parts that are still to come hold already.
  int64_t heldBytes_ = 0;
  /// Parts from this one on are in `m_LoadInfoDic`; those before it are in the merge file already.
  int mergeFrom_ = 0;
  std::vector<std::shared_ptr<HtpLoadInfo>> m_LoadInfoDic;

  /// The merge file, and the part file that is being appended to it.
  File _destinationStream;
  File m_mulPartFileStrem;
  int mulIndex = 0;
  Bytes m_mulBuffer;

  std::optional<std::string> m_error;
  std::string m_errorType;
  int _errorDelay = 0;
  int _loadGap = 10;
  /// When the open restart window ends, and the restarts left in it.
  int64_t m_resertDuration = 0;
  int m_resertFlag = 0;

  std::mutex interruptMutex_;
  int interruptions_ = 0;
  Cancellation headCancellation_;
};

}  // namespace kelt
