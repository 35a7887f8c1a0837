#include <algorithm>

#include "app/game_config.h"
#include "assets/asset_const.h"
#include "assets/asset_mgr.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/class.h"

namespace kelt {
namespace {

/// The file in `folder` that is called `name`, whatever its case and extension; empty when there is none.
std::string FindSource(const std::string& folder, const std::string& name) {
  for (const std::string& file : files::ListFiles(folder)) {
    if (paths::Extension(file) != ".meta" && text::EqualsIgnoreCase(paths::Stem(file), name)) {
      return AssetMgr::FileRedirect(paths::Join(folder, file));
    }
  }
  return {};
}

}  // namespace

std::string AssetMgr::GetEditorResPath(const std::string& path) {
  const std::string folder = paths::Parent(path);
  const std::string name = paths::FileName(path);
  const std::string sources = text::Contains(folder, "moduleatlas") ? "Assets/Atlas" : "Assets/Res/" + folder;

  std::string found = AssetConst::usePCAssets ? FindSource(sources, name + "_PC") : "";
  if (found.empty()) found = FindSource(sources, name);
  if (found.empty() && AssetConst::isSeparate) found = FindSource("Assets/" + folder, name);
  return found;
}

std::string AssetMgr::FileRedirect(const std::string& path) {
  if (AssetConst::langType == Language::CN) return text::ReplaceAll(path, "\\", "/");
  const std::string variant =
      paths::Join(paths::Join(paths::Parent(path), reflect::EnumName(AssetConst::langType)), paths::FileName(path));
  return files::IsFile(variant) ? variant : path;
}

void AssetMgr::RecordResLevelUse(const std::string& path) {
  if (text::Contains(path, "sound/")) return;
  const int level = GameConfig::instance()->roleLevel;
  int& lowest = useLevelAssets.try_emplace(path, level).first->second;
  lowest = std::min(lowest, level);
}

}  // namespace kelt
