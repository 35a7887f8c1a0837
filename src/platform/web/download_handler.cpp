/*
 * Receives reply bodies into memory or a file, and refuses, by throwing through Fail, what would
 * exceed the memory cap or the free disk space. The file handler writes through file_ from
 * ReceiveHead on, and only CompleteContent commits it.
 */
#include "platform/web/download_handler.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/web/http.h"

namespace kelt {

const Bytes& DownloadHandler::data() const {
  static const Bytes kNothing;
  return kNothing;
}

std::string DownloadHandler::text() const { return text::FromFileContent(AsText(data())); }

bool MemoryDownloadHandler::ReceiveData(ByteSpan bytes) {
  // Checked before the insert, so a refused block leaves data_ as it was.
  if (std::ssize(data_) + std::ssize(bytes) > kMostKept) Fail("The reply is too large to keep in memory");
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return true;
}

void FileDownloadHandler::ReceiveHead(const HttpHead& head) {
  file_ = File(path_, File::Mode::Replace);
  // The older copy stays until the new one is whole, so it frees nothing.
  if (const auto length = head.contentLength()) RequireRoomFor(address_, *length, paths::Parent(path_));
}

bool FileDownloadHandler::ReceiveData(ByteSpan bytes) {
  file_.Write(bytes);
  return true;
}

void FileDownloadHandler::CompleteContent() { file_.Commit(); }
void FileDownloadHandler::Abandon() { file_.Close(); }

void RequireRoomFor(std::string_view address, int64_t bytes, std::string_view path, int64_t freed) {
  const int64_t room = files::FreeSpace(path);
  // Capping freed at bytes keeps the need from going negative: 100 bytes with 30 freed need 70,
  // with 150 freed 0.
  if (bytes - std::min(freed, bytes) <= room) return;
  const std::string error = fmt::format("{} would send {} bytes, more than the {} bytes free on the disk",
                                        WithoutQuery(address), bytes, room);
  Log::Warning("{}", error);
  Fail("{}", error);
}

}  // namespace kelt
