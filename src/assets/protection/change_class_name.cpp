#include "assets/protection/change_class_name.h"

#include "app/game_config.h"
#include "assets/asset_const.h"
#include "assets/protection/packaged_maps.h"
#include "platform/base/files.h"

namespace kelt {
namespace {

bool IsReskinned() {
  const Ref<GameConfig>& config = GameConfig::instance();
  return config && config->isMaJiaBao;
}

}  // namespace

void ChangeClassName::InitClassNameMapFiles() {
  changeClassNameMapDic.clear();
  if (IsReskinned()) packaged_maps::Load(AssetConst::changeClassNameFileName, changeClassNameMapDic);
}

std::string ChangeClassName::GetNameByClassNameMapDic(const std::string& className) {
  if (!IsReskinned()) return className;
  const auto found = changeClassNameMapDic.find(className);
  return found == changeClassNameMapDic.end() ? className : found->second;
}

void ChangeClassName::CreatMapFileToBundel() {
  const std::string& name = AssetConst::changeClassNameFileName;
  files::Copy(AssetConst::localCacheURI + name, packaged_maps::PathOf(name));
}

}  // namespace kelt
