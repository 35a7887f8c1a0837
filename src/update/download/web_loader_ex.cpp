/*
 * Downloads one file in parallel parts and merges them, driven by repeated calls of Step.
 * LoadAssets arms it; the next step asks for the head and plans the parts, later ones start them
 * on other threads and watch them, and then each step merges one block until the file is renamed
 * into place. Failures are stored by OnError, and the following step either restarts from the
 * bytes on disk or reports. lockObj is held through each step, even during the head request, so
 * Pause and Clear go through Interrupt, which cancels that request first.
 */
#include "update/download/web_loader_ex.h"

#include <algorithm>
#include <climits>

#include "app/logger.h"
#include "app/util/threader.h"
#include "platform/base/date_time.h"
#include "platform/base/device.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/script/lua_machine.h"
#include "platform/web/download_handler.h"
#include "platform/web/http.h"
#include "update/download/download_progress.h"
#include "update/download/partial_download.h"

namespace kelt {
namespace {

constexpr int64_t kMiB = 1024 * 1024;
// Bounds both the memory of the merge and the work of one step.
constexpr size_t kMergeBlockSize = 10 * kMiB;
constexpr int64_t kLongestSilence = 15;
/// The seconds of a restart window, and the restarts that it allows.
constexpr int64_t m_maxResertDuration = 60;
constexpr int m_maxResrtFlag = 3;

struct SharedClient {
  std::mutex mutex;
  std::optional<HttpClient> client;
};

// Never destroyed: a part may still be running when the process ends.
SharedClient& _httpClient() {
  static SharedClient* const shared = new SharedClient;
  return *shared;
}

// Multiplies in 64 bits, then clamps: 300000000 times 10 gives INT_MAX instead of overflowing, and
// a negative value gives 0.
int Scaled(int value, int factor) { return static_cast<int>(std::clamp<int64_t>(int64_t{value} * factor, 0, INT_MAX)); }

}  // namespace

// The bounds are inclusive and tried from the smallest up. For 2000 megabytes, a buffer of 1024
// and a sleep of 100, the second rule gives 3072, 25 and 3 parts. A memory size of 0 or less
// matches no bound and takes the last rule, with 5 parts.
WebLoaderEX::Tuning WebLoaderEX::Tuning::ForMemory(int megabytes, int bufferSize, int sleep) {
  const auto upTo = [&](int most) { return megabytes > 0 && megabytes <= most; };
  // A positive sleep never shrinks to 0: 5 divided by 8 still gives 1.
  const auto shortened = [&](int divisor) { return sleep >= 1 ? std::max(sleep / divisor, 1) : 0; };
  if (upTo(1900)) return {Scaled(bufferSize, 2), std::max(sleep / 2, 15), 3};
  if (upTo(2300)) return {Scaled(bufferSize, 3), std::max(sleep / 4, 10), 3};
  if (upTo(2700)) return {Scaled(bufferSize, 6), sleep >= 4 ? shortened(5) : Scaled(sleep, 5), 4};
  if (upTo(3000)) return {Scaled(bufferSize, 10), shortened(8), 5};
  const int partLimit = megabytes > 40000 ? 7 : megabytes > 4000 && megabytes <= 20000 ? 6 : 5;
  return {Scaled(bufferSize, 10), shortened(10), partLimit};
}

// Returns its own copy, so ClearHttp can drop the shared client while a caller goes on using the
// one it got.
HttpClient WebLoaderEX::httpClient() {
  SharedClient& shared = _httpClient();
  const std::scoped_lock lock(shared.mutex);
  if (!shared.client) {
    HttpClient::Options options;
    options.timeout = 10;
    options.headers.Set("Connection", "keep-alive");
    shared.client.emplace(std::move(options));
  }
  return *shared.client;
}

void WebLoaderEX::ClearHttp() {
  const std::scoped_lock lock(_httpClient().mutex);
  _httpClient().client.reset();
}

int64_t WebLoaderEX::GetNowTime() { return DateTime::UnixSeconds(); }
int64_t WebLoaderEX::GetExistingFileSize(const std::string& path) {
  return files::IsFile(path) ? files::Size(path) : 0;
}

void WebLoaderEX::LoadAssets(std::string url, std::string savePath, std::function<void(bool)> onComplete,
                             int bufferSize, int loadGap, int sleep, bool force, int maxNumC) {
  // With force the caller's numbers are taken as they are; otherwise they are tuned to the device.
  // Both checks come before the lock and the first assignment, so a refused call throws and leaves
  // the loader's state as it was.
  const DeviceFacts device = Device::facts();
  const Tuning tuning =
      force ? Tuning{bufferSize, sleep, maxNumC} : Tuning::ForMemory(device.systemMemoryMegabytes, bufferSize, sleep);
  if (tuning.partLimit < 1) Fail("A download cannot have {} parts", tuning.partLimit);
  if (tuning.buffSize < 1) Fail("A download cannot have a buffer of {} bytes", bufferSize);

  const std::scoped_lock lock(lockObj);
  m_url = std::move(url);
  m_savePtah = std::move(savePath);
  _onComplete = std::move(onComplete);
  _loadGap = loadGap;
  _buffSize = tuning.buffSize;
  // The stepping thread keeps the caller's sleep; the tuned one goes to the parts.
  readSleep = sleep;
  writeSleep = tuning.writeSleep;
  // The clamp needs a limit of at least 1, which the check above ensures. Eight processors under a
  // limit of 5 give 5 segments; a count of 0 gives 1, which turns segmenting off.
  m_maxSegments = std::clamp(device.processorCount, 1, tuning.partLimit);
  needSegment = m_maxSegments > 1;
  isDone_ = false;
  isLoading = true;
  _curStatus = WebLoadStatus::Inited;

  Logger::LogWarning("LoadAssets maxNum : {} _buffSize : {}  writeSleep : {} sleep : {}", tuning.partLimit, _buffSize,
                     writeSleep, sleep);
  Logger::LogWarning("LoadAssets systemMemorySize : {}", device.systemMemoryMegabytes);
  Logger::LogWarning("LoadAssets processorCount : {}", device.processorCount);
}

void WebLoaderEX::Step() {
  const std::scoped_lock lock(lockObj);
  // Errors come first because OnError sets isDone_ too; tested later, a failure would pass for a
  // success.
  if (!isLoading || CheckError()) return;
  if (_curStatus == WebLoadStatus::Inited) {
    FPointAndMulDown();
  } else if (isDone_) {
    Succeed();
  } else if (_curStatus == WebLoadStatus::Loading) {
    // Completion is tested before silence, since parts that have finished may have been quiet for
    // long.
    if (!CheckLoadDone() && !CheckTimeOut()) MHtpDownload();
  } else if (_curStatus == WebLoadStatus::MulPartFile) {
    _MulAllPartFiles();
  }
}

void WebLoaderEX::ThreadRun() {
  std::chrono::milliseconds rest;
  do {
    const std::scoped_lock lock(lockObj);
    Step();
    if (!m_url) return;
    // Without any rest the loop would keep the lock, and a whole processor, to itself.
    rest = std::chrono::milliseconds(std::max(readSleep, 1));
  } while (Threader::Sleep(rest));
  Clear();
}

// Does nothing when asked to pause an idle loader or a running merge, or to resume one that was
// not paused. Resuming plans anew from the bytes on disk.
void WebLoaderEX::Pause(bool val) {
  const auto lock = Interrupt();
  if (val ? !isLoading || _curStatus == WebLoadStatus::MulPartFile : !paused_) return;
  paused_ = val;
  isLoading = !val;
  isDone_ = false;
  Close();
  // Has to follow Close, which sets the status to None.
  if (!val) _curStatus = WebLoadStatus::Inited;
}

void WebLoaderEX::Clear() {
  const auto lock = Interrupt();
  Close();
  isLoading = paused_ = false;
  // The missing address is what ends ThreadRun.
  m_url.reset();
  m_savePtah.clear();
  _onComplete = nullptr;
  OnUpdateProcess = nullptr;
  OnUpdateError = nullptr;
}

// Gets the step lock without waiting for a head request to run its course. The count is raised
// before the wait, so a step that begins its request in the meantime finds it cancelled from the
// start, and it drops only once the step lock is held. interruptMutex_ must be released before
// that wait: a step holding lockObj takes it in NewHeadCancellation, and the two would deadlock.
std::unique_lock<std::recursive_mutex> WebLoaderEX::Interrupt() {
  {
    const std::scoped_lock lock(interruptMutex_);
    ++interruptions_;
    headCancellation_.Cancel();
  }
  std::unique_lock stepLock(lockObj);
  const std::scoped_lock lock(interruptMutex_);
  --interruptions_;
  return stepLock;
}

Cancellation WebLoaderEX::NewHeadCancellation() {
  const std::scoped_lock lock(interruptMutex_);
  // A fresh one for each request, since the former may already be cancelled.
  headCancellation_ = {};
  if (interruptions_ > 0) headCancellation_.Cancel();
  return headCancellation_;
}

// Planning.

void WebLoaderEX::FPointAndMulDown() {
  _curStatus = WebLoadStatus::WaitReauest;
  try {
    const HttpResponse head = httpClient().Head(*m_url, NewHeadCancellation());
    if (head.ok()) return Plan(head);
    OnError("netError", fmt::format("-- FPointAndMulDown request is Error : {} --", HttpStatusText(head.status)));
  } catch (const WebError& error) {
    if (error.kind() == WebError::Kind::Cancelled) {
      // An interruption is no failure: it uses up no restart, and if the pause turns out to be
      // ignored, the next step simply asks again.
      _curStatus = WebLoadStatus::Inited;
    } else {
      OnError("netError", "-- FPointAndMulDown --", error.what());
    }
  } catch (const std::exception& error) {
    OnError("ioError", "-- FPointAndMulDown --", error.what());
  }
}

// Decides between parts and a single piece, and records what is to be fetched; no part starts
// before the next step. Anything thrown here becomes an ioError in FPointAndMulDown.
void WebLoaderEX::Plan(const HttpHead& head) {
  const PartialDownload disk(m_savePtah);
  m_totalSize = head.contentLength().value_or(HtpLoadInfo::kUnknownSize);
  const bool takesRanges = text::Contains(head.headers.Get("Accept-Ranges").value_or(""), "bytes");
  // Parts need both range support and a known size. Once off, needSegment stays off through
  // restarts until the next LoadAssets.
  if (!takesRanges || m_totalSize == HtpLoadInfo::kUnknownSize) needSegment = false;

  if (disk.IsComplete(m_totalSize)) {
    _curStatus = WebLoadStatus::Done;
    isDone_ = true;
    return;
  }

  heldBytes_ = 0;
  // The merge copies each part but the first while that part is still on disk; the last is the largest.
  int64_t mergeCopy = 0;
  if (needSegment) {
    // One part for each cMMulFlag MiB, within the limit. With cMMulFlag at 10 and at most 5
    // segments, 30 MiB makes 3 parts and 100 MiB makes 5.
    m_numSegments =
        static_cast<int>(std::clamp<int64_t>(m_totalSize / kMiB / std::max(cMMulFlag, 1), 1, m_maxSegments));
    partSize_ = m_totalSize / m_numSegments;
    disk.Begin(m_totalSize, m_numSegments);
    // When the merge file is already whole this equals m_numSegments and no part is added.
    // CheckLoadDone then finds nothing pending and goes straight to the merge, which only has to
    // rename.
    mergeFrom_ = ResumeMerge(disk);
    for (int index = mergeFrom_; index < m_numSegments; ++index) MFPointDown(disk.PartPath(index), PartRange(index));
    if (m_numSegments > 1 && mergeFrom_ < m_numSegments) {
      // Of a part that the merge has begun to take, only the rest is copied.
      const int64_t taken = mergeFrom_ > 0 ? files::Size(disk.MergePath()) - PartStart(mergeFrom_) : 0;
      // The bytes taken count for the last part even when they belong to an earlier one: removing
      // that earlier part gives its full size back, though only its rest was copied.
      mergeCopy = PartRange(m_numSegments - 1).size - taken;
    }
  } else {
    m_numSegments = 1;
    mergeFrom_ = 0;
    disk.Begin(m_totalSize, 0);
    MFPointDown(m_savePtah, {0, m_totalSize, m_totalSize, true});
  }
  // Comes after the parts are listed, because MFPointDown sums heldBytes_ and empties oversized
  // files.
  if (m_totalSize != HtpLoadInfo::kUnknownSize) RequireRoomForPeak(mergeCopy);
  _curStatus = WebLoadStatus::Loading;
}

// An index equal to m_numSegments gives the end of the file, which is where a completed merge
// stands.
int64_t WebLoaderEX::PartStart(int index) const { return index < m_numSegments ? index * partSize_ : m_totalSize; }

// The last part takes the remainder of the division. 103 bytes in 4 parts give three of 25 and a
// last one of 28, starting at 75.
HtpLoadInfo::Range WebLoaderEX::PartRange(int index) const {
  const int64_t start = PartStart(index);
  if (index + 1 < m_numSegments) return {start, start + partSize_ - 1, partSize_};
  return {start, m_totalSize, m_totalSize - start, m_numSegments == 1};
}

// Returns the first part that the merge file does not hold whole. With 103 bytes in parts of 25, a
// merge file of 60 gives 2, and one of 101 gives 3, because the last part is longer than
// partSize_. A size that no merge of this plan could have starts the merge over.
int WebLoaderEX::ResumeMerge(const PartialDownload& disk) {
  const std::string path = disk.MergePath();
  if (!files::IsFile(path)) return 0;
  // It starts as the whole first part, and never grows past the file.
  const int64_t merged = files::Size(path);
  if (merged < PartRange(0).size || merged > m_totalSize) {
    files::Remove(path);
    return 0;
  }
  const int first = merged == m_totalSize ? m_numSegments
                                          : static_cast<int>(std::min<int64_t>(merged / partSize_, m_numSegments - 1));
  // A kill may have come between the append of a part and its removal.
  for (int index = 0; index < first; ++index) files::Remove(disk.PartPath(index));
  return first;
}

void WebLoaderEX::RequireRoomForPeak(int64_t mergeCopy) const {
  // What the merge file and the part files hold needs no sending: of 103 bytes, with the merge at
  // part 2 from byte 50 and 20 bytes held, 33 remain.
  const int64_t toSend = m_totalSize - PartStart(mergeFrom_) - heldBytes_;
  const std::string folder = paths::Parent(m_savePtah);
  if (mergeCopy == 0) return RequireRoomFor(*m_url, toSend, folder);
  const int64_t room = files::FreeSpace(folder);
  // The smaller operand keeps the sum from overflowing.
  if (toSend + std::min(mergeCopy, INT64_MAX - toSend) <= room) return;
  const std::string error =
      fmt::format("{} would send {} bytes, and merging them needs {} more: more than the {} bytes free on the disk",
                  WithoutQuery(*m_url), toSend, mergeCopy, room);
  Log::Warning("{}", error);
  Fail("{}", error);
}

// Adds one part to the list without starting it. A file exactly as long as its range is kept and
// counted as held.
void WebLoaderEX::MFPointDown(const std::string& path, HtpLoadInfo::Range range) {
  range.fileSize = m_totalSize;
  // A file that holds more than its range holds none of it. It is emptied now, not when its part opens it, so that
  // the room is free before any other part writes, and the disk check sees it.
  int64_t held = GetExistingFileSize(path);
  if (held > std::max<int64_t>(range.size, 0)) {
    File(path, File::Mode::Write).Close();
    held = 0;
  }
  heldBytes_ += held;
  m_LoadInfoDic.push_back(std::make_shared<HtpLoadInfo>(*m_url, path, range, _buffSize, writeSleep));
}

// Transfer.

void WebLoaderEX::MHtpDownload() {
  // What an interrupted merge holds already counts as done.
  int64_t sum = PartStart(mergeFrom_);
  for (const std::shared_ptr<HtpLoadInfo>& part : m_LoadInfoDic) {
    // Each step in the Loading state may come here, so a part is started only when ClaimStart
    // grants it.
    if (part->ClaimStart()) Threader::RunFunc(WorkItem(part, &HtpLoadInfo::RequestDownLoadFile), true);
    sum += part->curSize();
  }
  const auto [done, total] = InProgressUnits(sum, std::max<int64_t>(m_totalSize, 0));
  if (const auto report = OnUpdateProcess) report(done, total);
}

// One part heard from within the last 15 seconds keeps the whole download going; it fails only
// when all are silent for longer. The list is not empty here, as CheckLoadDone would have taken
// that case.
bool WebLoaderEX::CheckTimeOut() {
  int64_t silence = 0;
  for (const std::shared_ptr<HtpLoadInfo>& part : m_LoadInfoDic) {
    silence = GetNowTime() - part->GetLoadTime();
    if (silence <= kLongestSilence) return false;
  }
  OnError("netError", fmt::format(" load file is time out {}", silence));
  return true;
}

bool WebLoaderEX::CheckLoadDone() {
  const auto isDone = [](const auto& part) { return part->GetCurStatus() == WebLoadStatus::Done; };
  if (!std::ranges::all_of(m_LoadInfoDic, isDone)) return false;
  MulAllPartFiles();
  return true;
}

// Merge.

void WebLoaderEX::MulAllPartFiles() {
  // A single piece was written straight to the target path, so there is nothing to merge.
  if (!needSegment) {
    isDone_ = true;
    return;
  }
  // Set before the allocation, so that CheckError reports a failure from here on instead of
  // restarting.
  _curStatus = WebLoadStatus::MulPartFile;
  mulIndex = mergeFrom_;
  try {
    m_mulBuffer.resize(std::clamp<size_t>(m_totalSize, 1, kMergeBlockSize));
  } catch (const std::exception& error) {
    OnError("ioError", "- mul all loadfile1 -", error.what());
  }
}

void WebLoaderEX::_MulAllPartFiles() {
  try {
    MergeNextBlock();
  } catch (const std::exception& error) {
    OnError("ioError", "- mul all loadfile2 -", error.what());
  }
}

// The parts are appended to the first in order, and each is removed once it is in, so that the merge never holds the
// file twice. A kill at any moment leaves what the next plan resumes: the merge file holds the beginning of the file,
// and the parts that it does not hold whole are still there.
void WebLoaderEX::MergeNextBlock() {
  const PartialDownload disk(m_savePtah);
  // Open only from the second block on; the first call sets up the merge file, whether new or
  // resumed.
  if (!_destinationStream.isOpen()) {
    if (mulIndex == 0) {
      // The first part becomes the beginning of the file without a copy.
      files::Rename(disk.PartPath(0), disk.MergePath());
      mulIndex = 1;
    }
    _destinationStream = File(disk.MergePath(), File::Mode::Append);
  }
  if (mulIndex < m_numSegments) {
    const std::string partPath = disk.PartPath(mulIndex);
    if (!m_mulPartFileStrem.isOpen()) {
      m_mulPartFileStrem = File(partPath, File::Mode::Read);
      // Skips what the merge file already has of this part: with 60 bytes merged and the part
      // starting at 50, reading begins at 10. For an untouched part the result is 0.
      m_mulPartFileStrem.Seek(_destinationStream.size() - PartStart(mulIndex));
    }
    // One block in each step. A read of nothing marks the end of the part, which is removed only
    // then.
    if (const size_t count = m_mulPartFileStrem.Read(m_mulBuffer))
      return _destinationStream.Write({m_mulBuffer.data(), count});
    m_mulPartFileStrem.Close();
    files::Remove(partPath);
    // After the last part control falls through and finishes the file in the same step.
    if (++mulIndex < m_numSegments) return;
  }
  _destinationStream.Close();
  files::Rename(disk.MergePath(), m_savePtah);
  LuaMachine::CollectGarbage();
  isDone_ = true;
}

void WebLoaderEX::Succeed() {
  Guarded([&] { PartialDownload(m_savePtah).Finish(); });
  Close();
  isLoading = false;
  // Called last and through a copy, since the callback may clear this loader or begin another
  // file.
  if (const auto complete = _onComplete) complete(true);
}

// Errors.

bool WebLoaderEX::CheckError() {
  // m_resertDuration holds a deadline, not a length. The first error opens a window of 60 seconds
  // with 3 restarts; the flag goes 2, 1, 0 for the first three errors, and a fourth inside the
  // window gives -1 and waits for the report. Once the deadline has passed, the next error opens a
  // new window.
  if (m_error && m_resertDuration <= 0) {
    m_resertDuration = GetNowTime() + m_maxResertDuration;
    m_resertFlag = m_maxResrtFlag;
  }
  const int64_t secondsLeft = m_resertDuration - GetNowTime();
  if (secondsLeft <= 0) m_resertDuration = 0;
  if (!m_error) return TakePartError();

  if (--m_resertFlag >= 0 && _curStatus != WebLoadStatus::MulPartFile) {
    // Logged before Close, which resets m_error.
    Log::Error(" isCanResert curCutDownTime is {} and Load File is Error : {}", secondsLeft,
               NamingAddress(*m_error, m_url.value_or("")));
    Close();
    isDone_ = false;
    _curStatus = WebLoadStatus::Inited;
  } else if (_errorDelay++ >= _loadGap) {
    // The waiting steps count up to _loadGap while m_error stays set, so nothing else runs in
    // them.
    ReportError();
  }
  return true;
}

// Takes the first failed part only; the restart or the report then closes them all.
bool WebLoaderEX::TakePartError() {
  for (const std::shared_ptr<HtpLoadInfo>& part : m_LoadInfoDic) {
    if (part->GetCurStatus() != WebLoadStatus::Error) continue;
    const HtpLoadInfo::Failure& failure = part->GetError();
    // Whatever its head promises, such a server can only give the file in one piece.
    if (failure.rangeIgnored) needSegment = false;
    OnError(failure.errorFlagType, "- loadInfo error -" + failure.errorFlag, failure.message);
    return true;
  }
  return false;
}

// The text and both callbacks are taken before Close and before the first call, because Close
// drops the error and the error callback may clear the loader.
void WebLoaderEX::ReportError() {
  const std::string text = NamingAddress(m_errorType + *m_error, m_url.value_or(""));
  const auto report = OnUpdateError;
  const auto complete = _onComplete;
  _errorDelay = 0;
  Close();
  isLoading = false;
  if (report) report(text);
  if (complete) complete(false);
}

// Only records the failure; CheckError acts on it in a later step.
void WebLoaderEX::OnError(std::string_view type, std::string_view text, std::string_view message) {
  m_error = fmt::format(" --- webLoader --- {}:{}{}", type, text, message);
  m_errorType = type;
  isDone_ = true;
}

// Ends the parts and the merge in memory but leaves their files on disk, from which the next plan
// resumes. isLoading and isDone_ are left to the caller.
void WebLoaderEX::Close() {
  for (const std::shared_ptr<HtpLoadInfo>& part : m_LoadInfoDic) part->Clear();
  m_LoadInfoDic.clear();
  _destinationStream.Close();
  m_mulPartFileStrem.Close();
  m_mulBuffer = Bytes();
  m_error.reset();
  _curStatus = WebLoadStatus::None;
}

}  // namespace kelt
