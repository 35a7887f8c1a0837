#include "assets/protection/package_protection.h"

#include <ranges>

#include "app/game_config.h"
#include "assets/asset_const.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/protection/packaged_maps.h"
#include "assets/protection/random_bundle_path_and_name_x.h"
#include "assets/protection/xxtea.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/settings.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

/// The key of each bundle, by its file's path below `AssetConst::bundleDir`.
using KeysByFile = IOSBundleToXXTea::TextMap;

std::string ScratchFolder() { return IOSBundleToXXTea::GetHXConfigFilePath("scratch/"); }

void PointAt(const std::string& appFolder, const GameConfig& config) {
  AssetConst::dataPath = paths::Absolute(appFolder);
  AssetConst::localStreamURI = AssetConst::dataPath + "/StreamingAssets" + AssetConst::PLATFROM_DIR;
  AssetConst::localCacheURI = ScratchFolder() + "cache/";
  AssetConst::bundleDir = ScratchFolder() + "bundles/";

  AssetConst::IOS_Assets_MaJiaBao = config.isMaJiaBao;
  AssetConst::IOS_Assets_ChangeSize = config.isMaJiaBao && config.useChangeSize;
  AssetConst::IOS_Assets_ChangeName = config.isMaJiaBao && config.useChangeName;
  AssetConst::IOS_Assets_UseXXtea = config.isMaJiaBao && config.useXXtea;
  AssetConst::XXTeaKeyStr = config.xxTeaKeyStr;
}

/// Moves the package's bundles to the bundle folder, with their markers overwritten if they are to be enciphered.
KeysByFile TakeOutBundles(bool flatten) {
  KeysByFile keys;
  XXTea::InitCABReplaceList();
  for (const std::string& source : files::ListFiles(AssetConst::localStreamURI, files::Depth::Recursive)) {
    if (!source.ends_with(AssetConst::BUNDLE_EXTENSION)) continue;
    const std::string key = paths::WithoutExtension(source);
    const std::string file = flatten ? text::ReplaceAll(source, "/", AssetConst::changeBundlePathAndNameflag) : source;
    if (!keys.emplace(file, key).second) {
      Fail("The bundles {} and {} would both be stored as {}", keys[file], key, file);
    }

    Bytes bundle = files::ReadBytes(AssetConst::localStreamURI + source);
    if (AssetConst::IOS_Assets_UseXXtea) bundle = XXTea::EncrypCAB(key, std::move(bundle));
    files::WriteWhole(AssetConst::bundleDir + file, bundle);
    files::Remove(AssetConst::localStreamURI + source);
  }
  if (AssetConst::IOS_Assets_UseXXtea) XXTea::AfterCABReplaceList();
  return keys;
}

/// Their names would give away what the package holds.
void RemoveEmptyFolders(const std::string& root) {
  const std::vector<std::string> folders = files::ListFolders(root, files::Depth::Recursive);
  for (const std::string& folder : folders | std::views::reverse) {
    if (files::ListFiles(root + folder, files::Depth::Recursive).empty()) files::RemoveAll(root + folder);
  }
}

KeysByFile GiveRandomPaths(const KeysByFile& keys) {
  KeysByFile moved;
  RandomBundlePathAndNameX::SetBundleDir(AssetConst::bundleDir);
  RandomBundlePathAndNameX::InitBeforeRandom();
  for (const auto& [file, key] : keys) {
    // The map cuts a path at its first dot, and the client looks for an unmapped one under its own name.
    const std::string name = paths::WithoutExtension(file);
    const std::string target =
        text::Contains(name, '.') ? name : RandomBundlePathAndNameX::RandomPathAndFileName(name, false);
    files::Rename(AssetConst::bundleDir + file, AssetConst::bundleDir + target);
    moved.emplace(target, key);
  }
  RandomBundlePathAndNameX::InitAfterRandom();
  if (RandomBundlePathAndNameX::IsExistMapFileInCache()) RandomBundlePathAndNameX::CreatMapFileToStreamFiles();
  return moved;
}

/// Goes on from the IVs of the last build, so that an unchanged file is stored as the same bytes, and leaves the map
/// where the enciphering of the bundles takes it up.
void EncipherLists() {
  const std::string ivMap = AssetConst::localCacheURI + AssetConst::CCBBMapFiel;
  const std::string earlier = IOSBundleToXXTea::GetHXConfigFilePath(AssetConst::CCBBMapFiel);
  if (files::IsFile(earlier)) files::Copy(earlier, ivMap);
  XXTea::StartAESS();
  for (const std::string name : {AssetConst::VERSION_FILES, AssetConst::PRE_CONFIG, AssetConst::PRELOAD_FILES,
                                 AssetConst::APP_STREAM_FILES, AssetConst::htpHXMap.c_str()}) {
    const std::string plain = AssetConst::localStreamURI + name;
    if (!files::IsFile(plain)) continue;
    packaged_maps::Write(name, files::ReadText(plain), packaged_maps::Cipher::WhenProtected);
    if (packaged_maps::PathOf(name) != plain) files::Remove(plain);
  }
  files::WriteWhole(ivMap, packaged_maps::ToJson(XXTea::aessMapDic));
}

void ProtectBundles(const KeysByFile& keys) {
  const std::string keySet = IOSBundleToXXTea::GetHXConfigFilePath(AssetConst::APP_BUNDLE_INFOS);
  const std::string earlier = files::IsFile(keySet) ? files::ReadText(keySet) : "";
  files::WriteWhole(keySet, IOSBundleToXXTea::EncryptWithPath(AssetConst::bundleDir, earlier, keys));
}

void PutBundlesBack() {
  for (const std::string& file : files::ListFiles(AssetConst::bundleDir, files::Depth::Recursive)) {
    files::Rename(AssetConst::bundleDir + file, AssetConst::localStreamURI + file);
  }
}

}  // namespace

void ProtectPackage(const std::string& appFolder, const GameConfig& config) {
  if (!config.isMaJiaBao && !config.isChangeBundlePathAndName && !config.isRandomBundelFilePathAndName) return;
  PointAt(appFolder, config);
  files::RemoveAll(ScratchFolder());
  files::CreateFolder(AssetConst::bundleDir);

  if (AssetConst::IOS_Assets_UseXXtea) EncipherLists();
  KeysByFile keys = TakeOutBundles(config.isChangeBundlePathAndName);
  RemoveEmptyFolders(AssetConst::localStreamURI);
  if (config.isRandomBundelFilePathAndName) keys = GiveRandomPaths(keys);
  if (config.isMaJiaBao) ProtectBundles(keys);
  PutBundlesBack();
  files::RemoveAll(ScratchFolder());
}

void ProtectPackage(const std::string& appFolder) {
  // On a template, the configuration holds its values and starts nothing.
  const Ref<SceneObject> holder = SceneObject::CreateTemplate("Configuration");
  const Ref<GameConfig> config = holder->AddComponent<GameConfig>();
  ProjectSettings::ApplyTo(*config);
  ProtectPackage(appFolder, *config);
  DestroyImmediate(holder);
}

}  // namespace kelt
