#pragma once

#include <optional>
#include <string>
#include <utility>

#include "update/download/download_zorb_web_request.h"

namespace kelt {

/// A file by name, and the request that fetches it.
class downloadNode {
 public:
  explicit downloadNode(std::string fileName) : _fileName(std::move(fileName)) {}

  const std::string& GetFile() const { return _fileName; }
  std::optional<std::string> GetSavePath() const { return request ? std::optional(request->saveFile()) : std::nullopt; }

  void initRequest(std::string url, const std::string& savePath, downloadZorbWebRequest::CompleteCallback onComplete,
                   downloadZorbWebRequest::ProgressCallback onProgress) {
    request.emplace().InitDownloadAssets(std::move(url), savePath, std::move(onComplete), std::move(onProgress));
  }
  /// Throws before `initRequest`.
  Task Transfer(bool isText) const { return request.value().Transfer(isText); }

  std::optional<downloadZorbWebRequest> request;

 private:
  std::string _fileName;
};

}  // namespace kelt
