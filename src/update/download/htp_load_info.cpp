#include "update/download/htp_load_info.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "app/util/threader.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/web/download_handler.h"
#include "update/download/web_loader_ex.h"

namespace kelt {
namespace {

constexpr double kSecondsBetweenTries = 2;
constexpr const char* kBodyEndedEarly = "serverStream is not can read in load file ";

}  // namespace

HtpLoadInfo::HtpLoadInfo(std::string url, std::string savePartPath, Range range, int buffSize, int writeSleep)
    : partUrl(std::move(url)),
      savePath(std::move(savePartPath)),
      range_(range),
      _bufferSize(buffSize),
      m_writeSleep(writeSleep),
      loadTime(WebLoaderEX::GetNowTime()) {}

template <class Action>
void HtpLoadInfo::WithFile(Action action) {
  const std::scoped_lock lock(fileMutex_);
  if (cancellation_.cancelled()) Fail("The download of {} was stopped", savePath);
  action(fileStream);
}

void HtpLoadInfo::Clear() {
  cancellation_.Cancel();
  const std::scoped_lock lock(fileMutex_);
  fileStream.Close();
}

void HtpLoadInfo::RequestDownLoadFile() {
  if (curStatus != WebLoadStatus::Inited) return;
  try {
    OpenFile();
  } catch (const std::exception& exception) {
    return OnError({"ioError", " == RequestDownLoadFile ReadFile == ", exception.what()});
  }
  try {
    if (!CheckLoaded()) TryRequests();
  } catch (const std::exception& exception) {
    OnError({"ioError", fmt::format(" == RequestDownLoadFile SendAsync {} == ", savePath), exception.what()});
  }
}

void HtpLoadInfo::OpenFile() {
  WithFile([&](File& file) {
    file = File(savePath, File::Mode::Append);
    // Too many bytes belong to some other file, and so may any bytes when the size is unknown.
    if (file.size() > range_.size) file.Resize(0);
    curSize_ = file.size();
  });
}

void HtpLoadInfo::TryRequests() {
  HttpRequest request;
  request.url = partUrl;
  if (range_.size != kUnknownSize) request.headers.SetRange(range_.start + curSize_, range_.end);

  curStatus = WebLoadStatus::WaitNet;
  std::optional<int> refusal;
  std::string lastException;
  for (int tries = 0; tries < WebLoaderEX::reConnect && !cancellation_.cancelled(); ++tries) {
    try {
      HttpResponse reponse = WebLoaderEX::httpClient().Send(request, cancellation_);
      if (reponse.ok()) return AfterRequest(reponse);
      refusal = reponse.status;
    } catch (const WebError& exception) {
      lastException = exception.what();
      Rest(kSecondsBetweenTries);
    }
  }
  // Without any reply the part goes on waiting, which the loader notices as silence.
  if (!refusal) return;
  const std::string flag =
      fmt::format(" == HttpResponseMessage SendAsync {} {} == ", savePath, HttpStatusText(*refusal));
  OnError({"netError", flag, lastException});
}

void HtpLoadInfo::AfterRequest(HttpResponse& reponse) {
  const bool isRange = reponse.status == 206;
  if (isRange ? reponse.rangeStart() != range_.start + curSize_ : !range_.isWholeFile) {
    return OnError({"netError", "", "the server ignored the range that was asked for", true});
  }
  // A part of a file that was replaced since the plan would be merged with parts of the old one.
  const std::optional<int64_t> fileSize = isRange ? reponse.rangeTotal() : reponse.contentLength();
  if (range_.fileSize != kUnknownSize && fileSize.value_or(range_.fileSize) != range_.fileSize) {
    return OnError({"netError", "", "the file has changed on the server"});
  }

  const int64_t wanted = range_.size - curSize_;
  if (const auto length = reponse.contentLength(); isRange && length && *length != wanted) {
    return Refuse(
        fmt::format("{} would send {} bytes where {} were asked for", WithoutQuery(partUrl), *length, wanted));
  }
  // Where the head of the plan gave no length, the reply's own is the first claim to check against the disk.
  if (const auto length = reponse.contentLength(); range_.size == kUnknownSize && length) {
    RequireRoomFor(partUrl, *length, paths::Parent(savePath));
  }

  curStatus = WebLoadStatus::Loading;
  try {
    if (!isRange) {
      WithFile([](File& file) { file.Resize(0); });
      curSize_ = 0;
    }
    Save(reponse);
  } catch (const WebError& exception) {
    OnError({"netError", "", fmt::format("{}({})", kBodyEndedEarly, exception.what())});
  } catch (const std::exception& exception) {
    OnError({"ioError", "", exception.what()});
  }
}

void HtpLoadInfo::Save(HttpResponse& reponse) {
  const bool sizeKnown = range_.size != kUnknownSize;
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(_bufferSize);
  loadTime = WebLoaderEX::GetNowTime();
  while (!isComplete()) {
    const size_t wanted = sizeKnown ? std::min<int64_t>(_bufferSize, range_.size - curSize_) : _bufferSize;
    const size_t count = reponse.Read({buffer.get(), wanted});
    if (count == 0) return sizeKnown ? OnError({"netError", "", kBodyEndedEarly}) : OnLoaded();
    loadTime = WebLoaderEX::GetNowTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(m_writeSleep));
    WithFile([&](File& file) { file.Write({buffer.get(), count}); });
    curSize_ += count;
  }
  // More than was asked for throws doubt on all of it, which would otherwise be kept as a finished part.
  if (sizeKnown && reponse.Read({buffer.get(), 1}) > 0) {
    WithFile([](File& file) { file.Resize(0); });
    curSize_ = 0;
    return Refuse(fmt::format("{} sent more than the {} bytes that were expected", WithoutQuery(partUrl), range_.size));
  }
  OnLoaded();
}

bool HtpLoadInfo::CheckLoaded() {
  if (!isComplete()) return false;
  OnLoaded();
  return true;
}

void HtpLoadInfo::OnLoaded() {
  WithFile([](File& file) { file.Commit(); });
  curStatus = WebLoadStatus::Done;
}

void HtpLoadInfo::Refuse(std::string reason) {
  Log::Warning("{}", reason);
  OnError({"netError", "", std::move(reason)});
}

void HtpLoadInfo::OnError(Failure failure) {
  error = std::move(failure);
  curStatus = WebLoadStatus::Error;
}

void HtpLoadInfo::Rest(double seconds) const {
  const double end = Time::realtimeSinceStartup() + seconds;
  while (Time::realtimeSinceStartup() < end && !cancellation_.cancelled()) {
    if (!Threader::Sleep(std::chrono::milliseconds(20))) return;
  }
}

}  // namespace kelt
