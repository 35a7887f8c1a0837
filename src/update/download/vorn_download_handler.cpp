/*
 * Collects a reply in a temp file and turns it into the finished bundle. The head decides whether
 * the reply continues the held bytes, the length fixes the total, blocks are appended, and
 * completion opens the file as a bundle, renames it and raises the event. downloadedFileLen_ has
 * to match the size of the temp file, because the range of the reply is compared with it.
 */
#include "update/download/vorn_download_handler.h"

#include <algorithm>

#include "app/logger.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/web/http.h"
#include "platform/world/content/bundle.h"
#include "update/download/download_room.h"

namespace kelt {

// Members are initialised in the order of their declaration, which matters here: the file needs
// the temp path, and the length needs the open file.
VORNDownloadHandler::VORNDownloadHandler(const std::string& savepath, std::string address)
    : m_SavePath(text::ReplaceAll(savepath, "\\", "/")),
      m_TempFilePath(m_SavePath + ".temp"),
      address_(std::move(address)),
      fs(m_TempFilePath, File::Mode::Append),
      downloadedFileLen_(fs.size()) {}

void VORNDownloadHandler::DiscardTempFile() {
  fs.Close();
  files::Remove(m_TempFilePath);
}

std::optional<float> VORNDownloadHandler::progress() const {
  return totalFileLen_ > 0 ? static_cast<float>(downloadedFileLen_) / totalFileLen_ : 0;
}

// With 100 bytes held, a reply from 100 is appended, one from 0 replaces them, and one from 50
// empties the file and fails. Room is checked before anything is emptied.
void VORNDownloadHandler::ReceiveHead(const HttpHead& head) {
  const bool continues = head.rangeStart() == downloadedFileLen_;
  if (const auto length = head.contentLength()) {
    RequireRoomFor(address_, *length, m_TempFilePath, continues ? 0 : downloadedFileLen_);
  }
  if (continues) return;
  fs.Resize(downloadedFileLen_ = 0);
  if (head.rangeStart() != 0) Fail("The server sent another range of {} than was asked for", fileName());
}

void VORNDownloadHandler::ReceiveContentLength(int64_t length) {
  Logger::Log("LoggingDownloadHandler :: ReceiveContentLength - length {}", length);
  totalFileLen_ = downloadedFileLen_ + std::min(length, INT64_MAX - downloadedFileLen_);
  // Nothing left to send means that the held bytes are the whole file. A later CompleteContent
  // then returns at its flag.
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
  fs.Write(bytes);
  downloadedFileLen_ += bytes.size();
  return true;
}

void VORNDownloadHandler::CompleteContent() {
  if (std::exchange(completed_, true)) return;
  Logger::Log("LoggingDownloadHandler :: CompleteContent - DOWNLOAD COMPLETE!");
  // The file is closed before it is opened as a bundle and renamed. If it is no bundle it is
  // deleted, so the next attempt starts from zero.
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
