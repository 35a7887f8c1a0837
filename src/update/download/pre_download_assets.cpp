#include "update/download/pre_download_assets.h"

#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/file_tool.h"
#include "app/util/threader.h"
#include "assets/asset_const.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/resources.h"
#include "update/download/web_loader.h"

namespace kelt {
namespace {

constexpr const char* TMP_EXTENSION = ".tmp";

bool IsPackaged(const std::string& name) {
  const std::string file = name + AssetConst::BUNDLE_EXTENSION;
  return FileTool::IsExistFile(AssetConst::localStreamURI + file, "and/" + file);
}

}  // namespace

void preDownloadAssets::loadConfig() {
  const std::string cached = AssetConst::localCacheURI + AssetConst::PRELOAD_ASSETS + AssetConst::TEXT_EXTENSION;
  std::string list = FileTool::ReadAllText(cached).value_or("");
  if (list.empty()) {
    if (const Ref<TextAsset> builtIn = Resources::Load<TextAsset>(AssetConst::PRELOAD_ASSETS)) list = builtIn->text();
  }
  _comFiles = AssetConst::GetComFileList(list);
}

void preDownloadAssets::Start() {
  // Only the main thread may ask the platform about the package.
  std::erase_if(_comFiles, [](const std::string& name) {
    if (paths::IsConfined(name)) return IsPackaged(name);
    Logger::LogError("preDownloadAssets skips \"{}\", which leaves the cache folder", name);
    return true;
  });
  cacheFolder_ = AssetConst::localCacheURI;
  serverFolder_ = GameConfig::instance()->webUrl() + AssetConst::PLATFROM_DIR + AssetConst::assetsBundle_Dir;

  const auto loader = _appspiltloader = std::make_shared<WebLoader>();
  loader->OnUpdateError = [](const std::string& error) { Logger::LogWarning("preDownloadAssets {}", error); };
  _checkNext();
  if (_appspiltloader) Threader::RunFunc(WorkItem(loader, &WebLoader::ThreadRun), true);
}

void preDownloadAssets::_checkNext() {
  while (nextIndex_ < _comFiles.size()) {
    const std::string name = _comFiles[nextIndex_++];
    if (FileTool::IsExistFile(cacheFolder_ + name + AssetConst::BUNDLE_EXTENSION)) continue;
    const auto onComplete = [self = shared_from_this(), name](bool success) { self->OnDownloaded(name, success); };
    return _appspiltloader->LoadAssets(serverFolder_ + name + AssetConst::BUNDLE_EXTENSION,
                                       cacheFolder_ + name + TMP_EXTENSION, onComplete, 512, 30, stepSleep);
  }
  std::exchange(_appspiltloader, nullptr)->Clear();
  if (callback) callback();
}

void preDownloadAssets::OnDownloaded(const std::string& name, bool success) {
  const std::string temporary = cacheFolder_ + name + TMP_EXTENSION;
  // The move refuses to replace a copy that has reached the cache in the meantime.
  if (success && !FileTool::Move(temporary, cacheFolder_ + name + AssetConst::BUNDLE_EXTENSION)) {
    FileTool::DeleteFile(temporary);
  }
  _checkNext();
}

}  // namespace kelt
