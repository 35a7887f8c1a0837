#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelt {

class WebLoader;

/// Downloads, one after another, the listed bundles that are neither in the package nor in the cache. One that fails
/// is skipped. The client does not start it by itself. Hold it in a shared_ptr: its worker co-owns it.
class preDownloadAssets : public std::enable_shared_from_this<preDownloadAssets> {
 public:
  /// From the cached "preloadAssets.txt", or else the built-in text of that name.
  void loadConfig();
  /// Runs when the last file is in place, which may be on the worker.
  void setLoadedCallback(std::function<void()> onEnd) { callback = std::move(onEnd); }
  /// Once. Waits for the head of the first reply.
  void Start();

  /// Milliseconds between two chunks.
  int stepSleep = 300;

 private:
  void _checkNext();
  void OnDownloaded(const std::string& name, bool success);

  std::vector<std::string> _comFiles;
  size_t nextIndex_ = 0;
  std::function<void()> callback;
  std::shared_ptr<WebLoader> _appspiltloader;
  // The worker's own copies of what scripts may change.
  std::string cacheFolder_;
  std::string serverFolder_;
};

}  // namespace kelt
