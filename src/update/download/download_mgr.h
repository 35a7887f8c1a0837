#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/world/component.h"
#include "update/download/download_zorb_web_request.h"

namespace kelt {

class WebRequest;

/// Warms up bundles a few levels ahead of the player by reading each once from the package, whenever the lowest load
/// priority has a slot. It stays idle until `InitUgDownload` has loaded its table, which the client never asks for.
class downloadMgr final : public Component {
 public:
  static constexpr const char* DOWNLOAD_LEVEL_KEY = "downloadLevelIndex";
  static constexpr const char* DOWNLOAD_INDEX_KEY = "downloadIndex";

  /// Does nothing unless `_isWeb` is set.
  void InitUgDownload();
  void DownLoadAssetsBundle(const std::string& file, downloadZorbWebRequest::CompleteCallback onComplete,
                            downloadZorbWebRequest::ProgressCallback onProgress, bool isText);
  /// In the package or the cache.
  static bool IsExist(const std::string& file);
  /// How many levels ahead of the player to read.
  static int CalcPreDownloadLen(int playerLevel);

  static inline std::string serverUrl;
  static inline std::string localCacheURI;
  /// Fetch from the package instead of the server. Starting the component clears it.
  bool _isWeb = false;

 private:
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void LoadLevelTable(const std::string& text);
  void DownloadAssetBundleAsync(int level);
  void StartRead(const std::string& name);
  void SavePositions() const;

  bool _init = false;
  /// By ascending level.
  std::vector<std::pair<int, std::vector<std::string>>> _stealDownloadLevelList;
  /// The last level that is through, and the last bundle started in the next.
  int _curDownloadLevelIndex = 0;
  int _curDownloadIndex = 0;
  float _nextDownloadTime = 0;
  std::vector<std::shared_ptr<WebRequest>> _stealDownloadLinkedList;
};

}  // namespace kelt
