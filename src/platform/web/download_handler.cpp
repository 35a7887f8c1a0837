#include "platform/web/download_handler.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace kelt {

const Bytes& DownloadHandler::data() const {
  static const Bytes kNothing;
  return kNothing;
}

std::string DownloadHandler::text() const { return text::FromFileContent(AsText(data())); }

bool MemoryDownloadHandler::ReceiveData(ByteSpan bytes) {
  constexpr size_t kLargestBody = size_t{1} << 30;
  if (data_.size() + bytes.size() > kLargestBody) Fail("The reply is too large to keep in memory");
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return true;
}

void FileDownloadHandler::ReceiveHead(const HttpHead&) { file_ = File(path_, File::Mode::Replace); }

bool FileDownloadHandler::ReceiveData(ByteSpan bytes) {
  file_.Write(bytes);
  return true;
}

void FileDownloadHandler::CompleteContent() { file_.Commit(); }
void FileDownloadHandler::Abandon() { file_.Close(); }

}  // namespace kelt
