#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/reflect/ref.h"
#include "platform/world/task.h"

namespace kelt {

class Bundle;

/// Fetches one bundle as a task: into a file, resuming an earlier attempt, or with `isWeb` into memory.
class downloadZorbWebRequest {
 public:
  /// Empty after a failure.
  struct Result {
    Ref<Bundle> bundle;
    std::string text;
  };
  using CompleteCallback = std::function<void(bool success, const Result& result)>;
  using ProgressCallback = std::function<void(float progress)>;

  void InitDownloadAssets(std::string url, const std::string& savePath, CompleteCallback onComplete,
                          ProgressCallback onProgress);
  const std::string& saveFile() const { return saveFile_; }

  /// The task holds its own copy of the request, and reports once unless it is stopped. In memory, `isText` hands the
  /// body over as text instead of as a bundle.
  Task Transfer(bool isText) const { return isWeb ? IntoMemory(*this, isText) : IntoFile(*this); }

  std::string url;
  /// The bytes of the bundle where the version list gives them: a reply of another length is refused.
  std::optional<int64_t> expectedSize;
  bool isWeb = false;
  /// Seconds, for the whole request.
  int _timeout = 5;

 private:
  static Task IntoFile(downloadZorbWebRequest self);
  static Task IntoMemory(downloadZorbWebRequest self, bool isText);
  void Report(bool success, const Result& result = {}) const;

  std::string saveFile_;
  CompleteCallback _onComplete;
  ProgressCallback _onProgress;
};

}  // namespace kelt
