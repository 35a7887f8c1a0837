#include "update/download/vorn_download_handler.h"

#include <algorithm>

#include "app/logger.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/web/http.h"
#include "platform/world/content/bundle.h"
#include "update/download/download_room.h"

namespace kelt {

VORNDownloadHandler::VORNDownloadHandler(const std::string& savepath, std::string address,
                                         std::optional<int64_t> expectedSize)
    : m_SavePath(text::ReplaceAll(savepath, "\\", "/")),
      m_TempFilePath(m_SavePath + ".temp"),
      address_(std::move(address)),
      expectedSize_(expectedSize),
      fs(m_TempFilePath, File::Mode::Append),
      downloadedFileLen_(fs.size()) {}

void VORNDownloadHandler::Refuse(const std::string& reason) {
  DiscardTempFile();
  Log::Warning("{}", reason);
  Fail("{}", reason);
}

void VORNDownloadHandler::DiscardTempFile() {
  fs.Close();
  files::Remove(m_TempFilePath);
}

std::optional<float> VORNDownloadHandler::progress() const {
  return totalFileLen_ > 0 ? static_cast<float>(downloadedFileLen_) / totalFileLen_ : 0;
}

void VORNDownloadHandler::ReceiveHead(const HttpHead& head) {
  const bool continues = head.rangeStart() == downloadedFileLen_;
  if (const auto length = head.contentLength()) {
    // What was held may be of another version of the bundle, so the next attempt starts afresh.
    if (const int64_t whole = (continues ? downloadedFileLen_ : 0) + *length;
        expectedSize_ && whole != *expectedSize_) {
      Refuse(fmt::format("{} would send a bundle of {} bytes, where the version list gives {}", WithoutQuery(address_),
                         whole, *expectedSize_));
    }
    RequireRoomFor(address_, *length, m_TempFilePath, continues ? 0 : downloadedFileLen_);
  }
  if (continues) return;
  fs.Resize(downloadedFileLen_ = 0);
  if (head.rangeStart() != 0) Fail("The server sent another range of {} than was asked for", fileName());
}

void VORNDownloadHandler::ReceiveContentLength(int64_t length) {
  Logger::Log("LoggingDownloadHandler :: ReceiveContentLength - length {}", length);
  totalFileLen_ = downloadedFileLen_ + std::min(length, INT64_MAX - downloadedFileLen_);
  if (length != 0) return;
  Logger::Log("【下载已经完成】");
  CompleteContent();
}

bool VORNDownloadHandler::ReceiveData(ByteSpan bytes) {
  if (bytes.empty()) {
    Logger::Log("LoggingDownloadHandler :: ReceiveData - received a null/empty buffer");
    fs.Close();
    return false;
  }
  Logger::Log("LoggingDownloadHandler :: ReceiveData - received {} bytes", bytes.size());
  if (expectedSize_ && downloadedFileLen_ + std::ssize(bytes) > *expectedSize_) {
    Refuse(fmt::format("{} sent more than the {} bytes that the version list gives", WithoutQuery(address_),
                       *expectedSize_));
  }
  fs.Write(bytes);
  downloadedFileLen_ += bytes.size();
  return true;
}

void VORNDownloadHandler::CompleteContent() {
  if (std::exchange(completed_, true)) return;
  Logger::Log("LoggingDownloadHandler :: CompleteContent - DOWNLOAD COMPLETE!");
  fs.Close();
  const Ref<Bundle> bundle = Bundle::LoadFromFile(m_TempFilePath);
  if (bundle) {
    files::Rename(m_TempFilePath, m_SavePath);
  } else {
    Logger::Log("【下载失败】<color=red>下载文件{}时失败</color>", fileName());
    DiscardTempFile();
  }
  eventComplete(static_cast<bool>(bundle), bundle);
}

}  // namespace kelt
