#include "assets/asset_const.h"

#include <algorithm>
#include <initializer_list>

#include "app/language.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/world/content/bundle.h"
#include "platform/world/layers.h"

namespace kelt {
namespace {

using enum AssetType;

struct KindFolder {
  AssetType type;
  std::string_view folder;
};

constexpr KindFolder kFolders[] = {
    {font, "font/"},       {appSources, "main/"},  {comAtla, "comatlas/"},
    {uiModule, "gui/"},    {shader, "shader/"},    {comTexture, "comtextures/"},
    {common, "common/"},   {effect, "effect/"},    {equ, "equip/"},
    {role, "roles/"},      {scene, "scenes/"},     {mirv, "mirvs/"},
    {texture, "texture/"}, {terrain, "terrains/"}, {sound, "sound/"},
    {lua, "lua/"},         {cfg, "config/"},       {anim, "animations/"},
    {video, "video/"},     {luaPre, "luapre/"},
};

bool IsAnyOf(AssetType type, std::initializer_list<AssetType> types) {
  return std::ranges::find(types, type) != types.end();
}

bool StartsWithAny(std::string_view path, std::initializer_list<std::string_view> prefixes) {
  return std::ranges::any_of(prefixes, [path](std::string_view prefix) { return path.starts_with(prefix); });
}

std::optional<AssetConst::Texts> ReadSplitList(const std::string& name) {
  const std::string path = "Assets/" + name + AssetConst::TEXT_EXTENSION;
  if (!Application::isEditor() || !files::IsFile(path)) return std::nullopt;
  return text::SplitLines(files::ReadText(path));
}

}  // namespace

Language AssetConst::langType = Language::CN;
const std::string_view AssetConst::CABPreFix = kArchivePathPrefix;
const std::string_view AssetConst::CABPreFix2 = kArchiveNamePrefix;

void AssetConst::InitPaths() {
  dataPath = Application::dataPath();
  localCacheURI = Application::persistentDataPath() + "/assets_36f1/";
  www_localCacheURI = ABSOLUTE_LOCAL_FILE + localCacheURI;
  localStreamURI = Application::streamingAssetsPath() + PLATFROM_DIR;
  www_localStreamURI = localStreamURI;

  const std::string project = paths::Parent(dataPath);
  bundleDir = project + BUNDLEED + PLATFROM_DIR;
  appSplitFileDirWithNoSeparator = dataPath + "/../" + app_file_dir;
  appSplitFileDir = appSplitFileDirWithNoSeparator + "/";
  resPackageTempPath = project + "/resPackageTempPath/";
  updateDir = project + "/Update" + PLATFROM_DIR;
  wordListTxt = dataPath + "/Editor/ChangeClassTool/wordList.txt";
  RandomBundelPathAndNameStrFile = wordListTxt;
}

int AssetConst::PHY_LAYER() { return Layers::Bit(Layers::NameToLayer("Phy")); }

std::string AssetConst::GetAssetDir(AssetType type) {
  const auto row = std::ranges::find(kFolders, type, &KindFolder::type);
  if (row == std::end(kFolders)) Fail("The asset kind {} has no folder", static_cast<int>(type));
  return std::string(row->folder);
}

AssetType AssetConst::GetAssetType(std::string_view path) {
  for (const auto& [type, folder] : kFolders) {
    if (path.starts_with(folder)) return type;
  }
  return def;
}

std::vector<AssetType> AssetConst::GetAllType() {
  std::vector<AssetType> types;
  for (const KindFolder& row : kFolders) types.push_back(row.type);
  std::ranges::sort(types);
  return types;
}

const std::vector<AssetType>& AssetConst::GetPreloadType() {
  static const std::vector<AssetType> _preloadType = {lua, cfg, shader, comAtla, comTexture, common, luaPre, font};
  return _preloadType;
}

std::vector<AssetType> AssetConst::GetComUI() { return {font, comAtla}; }
std::vector<AssetType> AssetConst::GetComOutUI() { return {shader, comTexture, common}; }

bool AssetConst::isTextAsset(AssetType type) { return IsAnyOf(type, {lua, cfg, luaPre, shader}); }
bool AssetConst::NeedBundle(AssetType) { return true; }
bool AssetConst::IsPackBundle(AssetType type) { return IsAnyOf(type, {lua, cfg, font, shader, luaPre, common}); }
bool AssetConst::HasReferBundle(AssetType type) { return !IsAnyOf(type, {lua, sound, anim, texture, terrain}); }
bool AssetConst::InResoures(AssetType type) { return IsAnyOf(type, {font, appSources}); }
bool AssetConst::InResoures(std::string_view path) { return StartsWithAny(path, {"font", "main"}); }
bool AssetConst::IsAppSources(std::string_view path) { return StartsWithAny(path, {"font", "main", "shader"}); }

bool AssetConst::CanUnLoadAsset(std::string_view path) {
  return !IsAnyOf(GetAssetType(path), {shader, comAtla, comTexture, common});
}

bool AssetConst::IsAppSourcesBigApp(std::string_view path) {
  return IsAppSources(path) ||
         StartsWithAny(path, {"comUITextures", "comAtlas", "comTextures", "lua", "common", "config"}) ||
         std::ranges::find(preloadFiles, path) != preloadFiles.end();
}

std::string AssetConst::GetSceneGroup(std::string_view sceneName) {
  return std::string(sceneName.substr(0, sceneName.find('_')));
}

std::string AssetConst::GetSceneCom(const std::string& group) { return group + "_com"; }
std::string AssetConst::GetAppSpliteUpkPath(int appVersion) { return "appSpliteUpk" + std::to_string(appVersion); }

std::optional<AssetConst::Texts> AssetConst::GetAppFiles(const std::string&) { return std::nullopt; }
bool AssetConst::CheckIsHaveAppFilesBreak(const std::string& name) { return ReadSplitList(name).has_value(); }
bool AssetConst::CheckIsHaveAppFilesAsync(const std::string& name) { return ReadSplitList(name).has_value(); }
std::optional<AssetConst::Texts> AssetConst::GetAppBreakFiles(const std::string& name) { return ReadSplitList(name); }
std::optional<AssetConst::Texts> AssetConst::GetAppAsyncFiles(const std::string& name) { return ReadSplitList(name); }

AssetConst::Texts AssetConst::GetAppBreakFilesList(const std::string& name) {
  return ReadSplitList(name).value_or(Texts());
}

AssetConst::Texts AssetConst::GetAppAsyncFilesList(const std::string& name) {
  return ReadSplitList(name).value_or(Texts());
}

}  // namespace kelt
