// The background download: one bundle at a time, by level, while the game runs.

#include <algorithm>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/local_prefs.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr float kSecondsToWait = 10;

struct LevelEntry {
  int level;
  std::string path;
};

/// Of "12:roles/hero".
std::optional<LevelEntry> ParseEntry(const std::string& entry) {
  const std::vector<std::string> fields = text::Split(entry, ':');
  const std::optional<int> level = text::ParseInt(fields[0]);
  if (level && fields.size() >= 2 && paths::IsConfined(fields[1])) return LevelEntry{*level, fields[1]};
  Logger::LogError("BGDownload skips the entry \"{}\"", entry);
  return std::nullopt;
}

}  // namespace

void VersionMgr::BGDownload() {
  if (bgDownloadStatu == BGDownloadStatus::None) {
    Logger::LogWarning("BGDownload RequestBGDownloadFileList");
    bgDownloadStatu = BGDownloadStatus::RequestBGDownloadFileList;
    // Not tied to a run: the walk outlives a renewed update.
    Engine::instance()->StartRequestText(remoteBgDownloadVerURL(), [this](int status, const std::string& text, auto&) {
      if (status == 1 && AcceptBackgroundList(text)) return;
      if (_state == UpdateState::bgDownload) SetUpdateState(UpdateState::none);
    });
  } else if (bgDownloadStatu == BGDownloadStatus::WaitBGDownload) {
    _nextCheckBGDownloadTime = std::max(_nextCheckBGDownloadTime - Time::deltaTime(), 0.0f);
    if (_nextCheckBGDownloadTime == 0) bgDownloadStatu = BGDownloadStatus::StartBGDownload;
  } else if (bgDownloadStatu == BGDownloadStatus::StartBGDownload) {
    WalkBackgroundList();
  }
}

bool VersionMgr::AcceptBackgroundList(const std::string& text) {
  const VersionList list(text);
  const std::vector<std::string_view> entries = list.items();
  downloadFiles.assign(entries.begin(), entries.end());
  Logger::LogWarning("BGDownload {}", text);
  const std::optional<int> listVersion = text::ParseInt(list.head());
  if (entries.empty() || !listVersion) return false;

  if (*listVersion != LocalPrefs::GetInt(DOWNLOADED_FILES_VER)) {
    LocalPrefs::SetInt(DOWNLOADED_FILES_VER, *listVersion);
    LocalPrefs::DeleteKey(DOWNLOADED_FILES_INDEX);
  }
  _curDownloadIndex = std::max(LocalPrefs::GetInt(DOWNLOADED_FILES_INDEX), 0);
  backgroundFailureKept_ = false;
  if (_curDownloadIndex >= downloadFiles.size()) return false;

  onError = [this, earlier = onError](ErrorType type, const std::string& error) {
    if (earlier) earlier(type, error);
    ++_curDownloadIndex;
    bgDownloadStatu = BGDownloadStatus::StartBGDownload;
  };
  bgDownloadStatu = BGDownloadStatus::StartBGDownload;
  return true;
}

void VersionMgr::WalkBackgroundList() {
  if (_curDownloadIndex < downloadFiles.size() && Resourcer::CalcAllocateCanLoadCount(LoadPriority::Steal) <= 0) {
    return WaitWithBackgroundDownload("WaitBGDownload");
  }
  for (; _curDownloadIndex < downloadFiles.size(); ++_curDownloadIndex) {
    const std::optional<LevelEntry> entry = ParseEntry(downloadFiles[_curDownloadIndex]);
    if (!entry || (!NeedDownloadFile(entry->path) && HasBeenDownload(entry->path))) continue;
    const int limit = GameConfig::instance()->needDownloadResLv;
    return entry->level <= limit ? DownloadInBackground(entry->path)
                                 : WaitWithBackgroundDownload(std::to_string(limit));
  }
  SetUpdateState(UpdateState::none);
}

void VersionMgr::DownloadInBackground(const std::string& path) {
  bgDownloadStatu = BGDownloadStatus::BGDownloading;
  const auto onEnd = [this, path, index = _curDownloadIndex](const Ref<Object>&, bool success) {
    _curDownloadIndex = index + 1;
    if (!backgroundFailureKept_)
      LocalPrefs::SetInt(DOWNLOADED_FILES_INDEX, static_cast<int>(success ? index + 1 : index));
    backgroundFailureKept_ = backgroundFailureKept_ || !success;
    if (success) UpdateNeedDownloadFiles(path);
    bgDownloadStatu = BGDownloadStatus::StartBGDownload;
  };
  Resourcer::DownloadAssetBundleAsync(path, onEnd, kNoUid, LoadPriority::Steal, true);
}

void VersionMgr::WaitWithBackgroundDownload(std::string_view reason) {
  Logger::LogWarning("BGDownload {}", reason);
  bgDownloadStatu = BGDownloadStatus::WaitBGDownload;
  _nextCheckBGDownloadTime = kSecondsToWait;
}

bool VersionMgr::HasBeenDownload(const std::string& fileName) const {
  return Resourcer::IsLocalAsset(fileName) || AssetMgr::instance().CheckLoading(fileName);
}

}  // namespace kelt
