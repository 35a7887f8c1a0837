#include "assets/bundle_files.h"

#include "app/game_config.h"
#include "app/util/file_tool.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "assets/protection/bundle_creater.h"
#include "assets/protection/random_bundle_path_and_name_x.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "update/version_mgr.h"

namespace kelt::bundle_files {

bool IsValidKey(std::string_view key) {
  // A key is appended to its folder, so a leading "/" does no harm.
  return paths::IsConfined(text::TrimStart(key, "/"));
}

std::string CachedFile(const std::string& key) {
  return AssetConst::localCacheURI + key + AssetConst::BUNDLE_EXTENSION;
}

std::string PackagedFile(const std::string& key) {
  if (AssetConst::IOS_Assets_MaJiaBao) return BundleCreater::GetStoredFilePath(key);
  const std::string name = ChangedName(key);
  const std::string plain = AssetConst::localStreamURI + name + AssetConst::BUNDLE_EXTENSION;
  if (!UsesRandomPaths() || files::IsFile(plain)) return plain;
  return AssetConst::localStreamURI + RandomBundlePathAndNameX::GetRandomPathByPath(name);
}

bool IsPackaged(const std::string& key) {
  const std::string file = PackagedFile(key);
  const std::string inPackage = text::ReplaceAll(file, AssetConst::localStreamURI, "and/");
  return FileTool::IsExistFile(file, inPackage);
}

std::string ServerAddress(const std::string& key, const std::string& platformPart) {
  return VersionMgr::FormatUrl(
      "{0}{1}assets/{2}{3}",
      {VersionMgr::sourcesUpdateURL(), platformPart, text::PercentEncode(key, "-_.~/"), AssetConst::BUNDLE_EXTENSION});
}

Ref<Bundle> OpenLocal(const std::string& key, const std::string& file, std::unique_ptr<BundleReading> reading) {
  if (AssetConst::IOS_Assets_MaJiaBao) return BundleCreater::GetBundleByPath(key);
  return AssetMgr::_LoadFromFile(file, key, std::move(reading));
}

std::string ChangedName(const std::string& key) {
  const Ref<GameConfig>& config = GameConfig::instance();
  if (!config || !config->isChangeBundlePathAndName) return key;
  return text::ReplaceAll(key, "/", AssetConst::changeBundlePathAndNameflag);
}

bool UsesRandomPaths() {
  const Ref<GameConfig>& config = GameConfig::instance();
  return config && config->isRandomBundelFilePathAndName;
}

}  // namespace kelt::bundle_files
