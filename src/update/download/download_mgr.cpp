#include "update/download/download_mgr.h"

#include <algorithm>

#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/local_prefs.h"
#include "assets/asset_const.h"
#include "assets/resourcer.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/web/web_request.h"
#include "update/download/download_node.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr int kReadsBetweenSaves = 20;

void CountLoads(int change) {
  LoadPriorityInfo::GetLoadPriorityInfo(LoadPriority::Steal).LoadingCount += change;
  Resourcer::loadCount += change;
}

bool IsAllowed(const std::string& name) {
  if (paths::IsConfined(name)) return true;
  Logger::LogError("downloadMgr refuses \"{}\", which leaves its folder", name);
  return false;
}

}  // namespace

void downloadMgr::Start() {
  serverUrl = GameConfig::instance()->webUrl() + AssetConst::PLATFROM_DIR + AssetConst::assetsBundle_Dir;
  localCacheURI = AssetConst::localCacheURI;
  _isWeb = false;
}

void downloadMgr::InitUgDownload() {
  if (!_isWeb) return;
  const auto onText = [](downloadMgr& self, bool success, const downloadZorbWebRequest::Result& result) {
    if (success) self.LoadLevelTable(result.text);
  };
  DownLoadAssetsBundle("splitLevResource", Bind(this, onText), nullptr, true);
}

void downloadMgr::DownLoadAssetsBundle(const std::string& file, downloadZorbWebRequest::CompleteCallback onComplete,
                                       downloadZorbWebRequest::ProgressCallback onProgress, bool isText) {
  if (!IsAllowed(file)) {
    if (onComplete) onComplete(false, {});
    return;
  }
  const char* extension = _isWeb && isText ? AssetConst::TEXT_EXTENSION : AssetConst::BUNDLE_EXTENSION;
  const std::string url = (_isWeb ? AssetConst::www_localStreamURI : serverUrl) + file + extension;
  downloadNode node(file);
  node.initRequest(url, localCacheURI + file + AssetConst::BUNDLE_EXTENSION, std::move(onComplete),
                   std::move(onProgress));
  // Only bundles can go through a file.
  node.request->isWeb = isText;
  if (!isText) node.request->expectedSize = VersionMgr::instance().GetBundleSize(file);
  StartTask(node.Transfer(isText));
}

bool downloadMgr::IsExist(const std::string& file) {
  const std::string name = file + AssetConst::BUNDLE_EXTENSION;
  return FileTool::IsExistFile(AssetConst::localStreamURI + name, "and/" + name) ||
         FileTool::IsExistFile(localCacheURI + name);
}

int downloadMgr::CalcPreDownloadLen(int playerLevel) {
  if (playerLevel < 50) return 10;
  if (playerLevel < 150) return 5;
  return playerLevel < 300 ? 3 : 1;
}

void downloadMgr::LoadLevelTable(const std::string& text) {
  std::map<int, std::vector<std::string>> levels;
  const Json table = Json::Parse(text);
  for (const auto& [key, names] : table.AsObject()) {
    const std::optional<int> level = text::ParseInt(key);
    if (!level) Fail("\"{}\" in the level table is no level", key);
    std::vector<std::string>& list = levels[*level];
    for (const Json& name : names.AsArray()) list.push_back(name.AsString());
  }
  _stealDownloadLevelList.assign(levels.begin(), levels.end());
  _curDownloadLevelIndex = std::max(LocalPrefs::GetInt(DOWNLOAD_LEVEL_KEY, -1), -1);
  _curDownloadIndex = std::max(LocalPrefs::GetInt(DOWNLOAD_INDEX_KEY, -1), -1);
  _init = true;
}

void downloadMgr::Update() {
  if (_init && Time::unscaledTime() > _nextDownloadTime) DownloadAssetBundleAsync(GameConfig::instance()->roleLevel);
  const int finished = std::erase_if(_stealDownloadLinkedList, [](const auto& read) { return read->isDone(); });
  CountLoads(-finished);
  if (finished > 0 && _curDownloadIndex % kReadsBetweenSaves == 0) SavePositions();
}

void downloadMgr::DownloadAssetBundleAsync(int level) {
  const int64_t reach = int64_t{level} + CalcPreDownloadLen(level);
  int slots = Resourcer::CalcAllocateCanLoadCount(LoadPriority::Steal);
  for (; _curDownloadLevelIndex < std::ssize(_stealDownloadLevelList) - 1; ++_curDownloadLevelIndex) {
    const auto& [entryLevel, names] = _stealDownloadLevelList[_curDownloadLevelIndex + 1];
    if (entryLevel > reach) return LocalPrefs::SetInt(DOWNLOAD_LEVEL_KEY, _curDownloadLevelIndex);
    for (; _curDownloadIndex < std::ssize(names) - 1; --slots) {
      if (slots <= 0) {
        _nextDownloadTime += 0.5f;
        return;
      }
      StartRead(names[++_curDownloadIndex]);
    }
    _curDownloadIndex = -1;
  }
}

void downloadMgr::StartRead(const std::string& name) {
  if (!IsAllowed(name)) return;
  const auto read = WebRequest::Create(AssetConst::www_localStreamURI + name + AssetConst::BUNDLE_EXTENSION, "GET");
  read->Send();
  _stealDownloadLinkedList.push_back(read);
  CountLoads(1);
}

void downloadMgr::SavePositions() const {
  LocalPrefs::SetInt(DOWNLOAD_LEVEL_KEY, _curDownloadLevelIndex);
  LocalPrefs::SetInt(DOWNLOAD_INDEX_KEY, _curDownloadIndex);
}

void downloadMgr::OnApplicationQuit() {
  if (_init) SavePositions();
}

void downloadMgr::OnDestroy() { CountLoads(-std::ssize(std::exchange(_stealDownloadLinkedList, {}))); }

}  // namespace kelt
