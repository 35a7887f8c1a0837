#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelt {

/// One extraction of an archive, with its progress counted in the archive's own bytes.
class RarCompress {
 public:
  /// Rests `sleep` milliseconds after each file. Does nothing after a call that succeeded; a failure throws.
  void DeCompress(const std::string& upkfilepath, const std::string& outputpath,
                  const std::function<void(int64_t done, int64_t total)>& progress, int sleep, bool isOverWrite,
                  std::vector<std::string>* filepaths);
  /// From any thread. Silences the progress; the extraction goes on.
  void Stop() { _isStop = true; }
  bool isDone() const { return isDone_; }

  /// The file that an extraction is writing now. Any thread may ask.
  static std::optional<std::string> curCompressFile();
  /// Whether that is the cached file of this bundle key.
  static bool IsFileDeCompressing(const std::string& file);

 private:
  std::atomic<bool> _isStop = false;
  bool isDone_ = false;
};

}  // namespace kelt
