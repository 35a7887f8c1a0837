#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/reflect/ref.h"
#include "platform/web/download_handler.h"

namespace kelt {

class Bundle;

/// Appends a reply to "<target>.temp", and makes that the target once it is whole and opens as a bundle. An unfinished
/// temp file stays for the next attempt.
class VORNDownloadHandler final : public DownloadHandler {
 public:
  /// Throws when the temp file cannot be opened. `address` names the server in the refusal of a body that cannot fit.
  explicit VORNDownloadHandler(const std::string& savepath, std::string address = {});

  std::string fileName() const { return paths::FileName(m_SavePath); }
  std::string dirPath() const { return paths::Parent(m_SavePath); }
  /// With the bytes held at the start.
  int64_t downloadedFileLen() const { return downloadedFileLen_; }
  /// 0 until the reply has told it.
  int64_t totalFileLen() const { return totalFileLen_; }
  /// For bytes that the server will not continue.
  void DiscardTempFile();

  std::optional<float> progress() const override;
  void ReceiveHead(const HttpHead& head) override;
  void ReceiveContentLength(int64_t length) override;
  bool ReceiveData(ByteSpan bytes) override;
  void CompleteContent() override;
  void Abandon() override { fs.Close(); }

  /// Raised once, after a whole body.
  Event<bool, Ref<Bundle>> eventComplete;

 private:
  std::string m_SavePath;
  std::string m_TempFilePath;
  std::string address_;
  File fs;
  int64_t downloadedFileLen_;
  int64_t totalFileLen_ = 0;
  bool completed_ = false;
};

}  // namespace kelt
