/*
 * Downloads one file at a time over a single request. LoadAssets opens the transfer, and each Step
 * then reads one chunk, appends it and reports progress; the step after the last chunk calls the
 * completion callback. A failure is only stored at first, and a later Step reports it. The public
 * methods that change the state take the same recursive lock, so a callback running inside Step
 * may call them again.
 */
#include "update/download/web_loader.h"

#include <algorithm>

#include "app/logger.h"
#include "app/util/threader.h"
#include "update/download/download_progress.h"
#include "update/download/download_room.h"

namespace kelt {

void WebLoader::LoadAssets(std::string url, std::string savePath, std::function<void(bool)> onComplete, int bufferSize,
                           int loadGap, int sleep) {
  const std::scoped_lock lock(lockObj);
  uri = std::move(url);
  saveFile = std::move(savePath);
  _onComplete = std::move(onComplete);
  _bufferBytes.resize(std::max(bufferSize, 1) * size_t{1024});
  _loadGap = loadGap;
  readSleep = sleep;
  FPointDown();
}

// Serves both a new file and the end of a pause: progress is forgotten here and taken again from
// the size of the file on disk.
void WebLoader::FPointDown() {
  Close();
  isDone_ = false;
  error_.reset();
  currentLength_ = 0;
  loading = true;
  try {
    if (OpenTransfer()) return;
  } catch (const std::exception& exception) {
    return Err(exception.what());
  }
  Logger::LogWarning("load completed:uri={},fileLen={}", *uri, currentLength_);
  Finish(true);
}

bool WebLoader::OpenTransfer() {
  _fileStream = File(saveFile, File::Mode::Append);
  const int64_t held = currentLength_ = _fileStream.size();
  HttpRequest request;
  request.url = *uri;
  if (held > 0) request.headers.SetRange(held);
  HttpClient::Options options;
  // The field is in milliseconds and the client takes seconds; dividing by 1000.0 keeps fractions,
  // so 1500 becomes 1.5.
  options.timeout = options.readTimeout = timeout / 1000.0;
  options.useProxy = false;
  const HttpResponse& response = _response.emplace(HttpClient(std::move(options)).Send(std::move(request)));

  const bool pastTheEnd = held > 0 && response.status == 416;
  // Status 416 says that the range starts past the end. With 500 bytes held, a total of 500, or
  // none named, means that the file is whole; any other total falls through to the refusal below.
  if (pastTheEnd && response.rangeTotal().value_or(held) == held) return false;
  if (!pastTheEnd && response.status >= 400) Fail("HTTP {} {}", response.status, HttpStatusText(response.status));

  const int64_t length = response.contentLength().value_or(-1);
  const bool continues = response.status == 206 && response.rangeStart() == held;
  if (length < 0 || !(continues || response.status == 200)) {
    files::Remove(saveFile);
    Fail("--ContentLength={},fileLen={}", length, held);
  }
  // Asked before the file is emptied, so a refusal for lack of room leaves the held bytes for
  // another attempt.
  RequireRoomFor(*uri, length, saveFile, continues ? 0 : held);
  if (!continues) _fileStream.Resize(currentLength_ = 0);
  countLength_ = currentLength_ + std::min(length, INT64_MAX - currentLength_);
  return true;
}

void WebLoader::Step() {
  const std::scoped_lock lock(lockObj);
  if (!loading) return;
  if (!error_) return isDone_ ? Finish(true) : Read();
  // With a _loadGap of 10, ten steps pass in silence and the eleventh reports.
  if (_errorDelay++ < _loadGap) return;
  _errorDelay = 0;
  const std::string text = *std::exchange(error_, std::nullopt);
  if (const auto report = OnUpdateError) report(text);
  Finish(false);
}

void WebLoader::Read() {
  if (currentLength_ < countLength_) {
    try {
      const size_t count = _response->Read(_bufferBytes);
      // The end of the stream before countLength_ is an error, not a completion. The bytes already
      // written stay on disk, and a later request resumes after them.
      if (count == 0) Fail("--read--");
      _fileStream.Write({_bufferBytes.data(), count});
      currentLength_ += count;
    } catch (const std::exception& exception) {
      return Err(exception.what());
    }
  }
  isDone_ = currentLength_ >= countLength_;
  const auto [done, total] = InProgressUnits(currentLength_, countLength_);
  if (const auto report = OnUpdateProcess) report(done, total);
}

void WebLoader::Finish(bool success) {
  Close();
  isDone_ = true;
  // Before the callback, which may begin the next file.
  loading = false;
  if (const auto complete = _onComplete) complete(success);
}

void WebLoader::ThreadRun() {
  std::chrono::milliseconds rest;
  do {
    const std::scoped_lock lock(lockObj);
    Step();
    if (!uri) return;
    // The lock ends with the loop body, before the sleep, so that other threads can pause or clear
    // in between.
    rest = std::chrono::milliseconds(std::max(readSleep, 1));
  } while (Threader::Sleep(rest));
  Clear();
}

void WebLoader::Pause(bool val) {
  const std::scoped_lock lock(lockObj);
  if (loading != val || !uri) return;
  loading = false;
  // A pause drops the connection; resuming sends a new request.
  val ? Close() : FPointDown();
}

void WebLoader::Clear() {
  const std::scoped_lock lock(lockObj);
  Close();
  loading = false;
  error_.reset();
  uri.reset();
  saveFile.clear();
  _bufferBytes = Bytes();
  _onComplete = nullptr;
  OnUpdateProcess = nullptr;
  OnUpdateError = nullptr;
}

// Leaves loading set, because Step must go on running to count down to the report.
void WebLoader::Err(std::string text) {
  Close();
  error_ = std::move(text);
  isDone_ = true;
}

void WebLoader::Close() {
  _fileStream.Close();
  _response.reset();
}

}  // namespace kelt
