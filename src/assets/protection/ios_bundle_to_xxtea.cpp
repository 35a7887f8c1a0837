#include "assets/protection/ios_bundle_to_xxtea.h"

#include <unordered_map>
#include <unordered_set>

#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/protection/packaged_maps.h"
#include "assets/protection/random_bundle_path_and_name_x.h"
#include "assets/protection/xxtea.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

using TextMap = IOSBundleToXXTea::TextMap;

constexpr std::string_view kKeyCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy";
/// A padding's length always has `headSizeNum` digits.
constexpr int randLow = 1000;
constexpr int randHigh = 9999;

/// How one file was stored.
struct BundleKeyInfo {
  std::string oldKey;
  std::string newKey;
  std::string newName;
  /// The padding.
  std::string randStr;
};

Json ToJson(const BundleKeyInfo& info) {
  return Json::Object({{"oldKey", info.oldKey},
                       {"newKey", info.newKey},
                       {"newName", info.newName},
                       {"changeSizeHeadNum", info.randStr.size()},
                       {"randStr", info.randStr}});
}

BundleKeyInfo FromJson(const Json& json) {
  const auto textOf = [&](std::string_view name) { return json[name].IsNull() ? "" : json[name].AsString(); };
  return {textOf("oldKey"), textOf("newKey"), textOf("newName"), textOf("randStr")};
}

std::string WithoutBundleExtension(const std::string& file) {
  return file.ends_with(AssetConst::BUNDLE_EXTENSION) ? paths::WithoutExtension(file) : file;
}

/// The IV map has a cipher of its own, and the client finds it by name.
bool IsIvMap(const std::string& file) {
  const std::string name = paths::FileName(file);
  return name == AssetConst::CCBBMapFiel || name == AssetConst::CCBBMapFiel_Majia;
}

/// Writes the stored form of a folder's files.
class FolderPacker {
 public:
  FolderPacker(const std::string& earlierKeySet, const TextMap& keysByFile) : keysByFile_(keysByFile) {
    if (text::IsBlank(earlierKeySet)) return;
    const Json keySet = Json::Parse(earlierKeySet);
    for (const Json& json : keySet.At("infos").AsArray()) {
      const BundleKeyInfo info = FromJson(json);
      usedNames.insert(info.newName);
      bundleInfos.emplace(info.oldKey, info);
    }
  }

  void Pack(const std::string& from, const std::string& to) {
    files::CreateFolder(to);
    for (const std::string& file : files::ListFiles(from, files::Depth::Recursive)) {
      BundleKeyInfo info = bundleInfos[file];
      info.oldKey = file;
      const bool renames = AssetConst::IOS_Assets_ChangeName && !IsIvMap(file);
      if (renames) Rename(info);
      const std::string path = paths::JoinConfined(to, renames ? info.newKey : file);
      if (renames) Logger::Log("newKey:{} newPath{}", info.newKey, path);

      File target(path, File::Mode::Replace);
      if (AssetConst::IOS_Assets_ChangeSize) target.Write(AsBytes(Header(info)));
      target.Write(Encipher(file, files::ReadBytes(paths::Join(from, file))));
      target.Commit();
      records_.push_back(ToJson(info));
    }
  }

  std::string KeySet() const { return Json::Object({{"key", ""}, {"infos", records_}}).Dump(); }

 private:
  void Rename(BundleKeyInfo& info) {
    if (info.newName.empty()) {
      do {
        info.newName = IOSBundleToXXTea::GetEncryptName(info.oldKey) + AssetConst::BUNDLE_EXTENSION;
      } while (!usedNames.insert(info.newName).second);
    }
    if (info.newKey.empty()) info.newKey = info.newName;
    if (!IOSBundleToXXTea::changeFileDic.emplace(info.newKey, info.oldKey).second) {
      Fail("The earlier key set gives two files the name {}", info.newKey);
    }

    TextMap& sizes = IOSBundleToXXTea::IOSStreamingFileSizes;
    std::string size = sizes.try_emplace(info.oldKey, "0").first->second;
    sizes.erase(info.oldKey);
    sizes.insert_or_assign(info.newKey, std::move(size));
  }

  static std::string Header(BundleKeyInfo& info) {
    if (std::ssize(info.randStr) < randLow || std::ssize(info.randStr) > randHigh) {
      info.randStr = IOSBundleToXXTea::SaveRandomXXTeaKey(Random::shared().Range(randLow, randHigh));
    }
    return std::to_string(info.randStr.size()) + info.randStr;
  }

  Bytes Encipher(const std::string& file, Bytes content) const {
    if (!AssetConst::IOS_Assets_UseXXtea || IsIvMap(file)) return content;
    const std::string subPath = KeyOf(file);
    const Bytes mixed = XXTea::EncryptXor(std::move(content), AsBytes(AssetConst::XXTeaKeyStr));
    return XXTea::AESEncryptAABB(mixed, AssetConst::CCBBKey, XXTea::GetRandomIvKey(subPath), subPath);
  }

  std::string KeyOf(const std::string& file) const {
    if (const auto known = keysByFile_.find(file); known != keysByFile_.end()) return known->second;
    const bool isRandom = config_ && config_->isRandomBundelFilePathAndName;
    return isRandom ? RandomBundlePathAndNameX::GetPathByRandomPath(file) : WithoutBundleExtension(file);
  }

  const TextMap& keysByFile_;
  const Ref<GameConfig> config_ = FindObjectOfType<GameConfig>(true);
  std::unordered_map<std::string, BundleKeyInfo> bundleInfos;
  std::unordered_set<std::string> usedNames;
  Json::Array records_;
};

void WriteMaps(const std::string& folder) {
  if (AssetConst::IOS_Assets_ChangeName) {
    TextMap storedNames;
    for (const auto& [name, file] : IOSBundleToXXTea::changeFileDic) {
      if (file.find_first_of(",:") != file.npos) Fail("The stored-name map cannot hold the \",\" or \":\" of {}", file);
      storedNames.emplace(WithoutBundleExtension(file), name);
    }
    packaged_maps::Write(AssetConst::APP_STREAM_FILES_DEMAPPING, AssetConst::DicToVer(storedNames),
                         packaged_maps::Cipher::WhenProtected);
  }
  if (AssetConst::IOS_Assets_UseXXtea) {
    XXTea::AfterAESS();
    XXTea::WirteAessMapFileToStreaming(paths::Join(folder, AssetConst::CCBBMapFiel));
  }
}

/// The sources wait under another name until the stored files and their maps are all in place.
void ReplaceByStoredForm(const std::string& folder, FolderPacker& packer) {
  const std::string tempBuildPatch = folder + "Temp";
  const std::string sources = folder + "Sources";
  if (!files::IsFolder(folder)) Fail("There is no bundle folder {}", folder);
  if (files::Exists(sources)) Fail("{} holds the bundles of a run that was cut short; move them back first", sources);

  files::RemoveAll(tempBuildPatch);
  try {
    packer.Pack(folder, tempBuildPatch);
    files::Rename(folder, sources);
    files::Rename(tempBuildPatch, folder);
    WriteMaps(folder);
  } catch (const Error&) {
    files::RemoveAll(tempBuildPatch);
    if (files::Exists(sources)) {
      files::RemoveAll(folder);
      files::Rename(sources, folder);
    }
    throw;
  }
  files::RemoveAll(sources);
}

std::string UnusedPath(const std::string& wanted) {
  std::string path = wanted;
  for (int number = 1; files::Exists(path); ++number) path = fmt::format("{}_{}", wanted, number);
  return path;
}

void DecryptFile(const std::string& file) {
  constexpr size_t kCount = IOSBundleToXXTea::nameCount;
  const std::string name = paths::FileName(file);
  if (name.size() < kCount) Fail("its name is too short to hold a key");
  const Bytes plain = XXTea::Decrypt(files::ReadBytes(file), AsBytes(name).first(kCount));
  files::WriteWhole(UnusedPath(paths::Join(paths::Parent(file), name.substr(name.size() - kCount))), plain);
  files::Remove(file);
}

}  // namespace

std::string IOSBundleToXXTea::EncryptWithPath(const std::string& path, const std::string& iosBundleKey,
                                              const TextMap& keysByFile) {
  FolderPacker packer(iosBundleKey, keysByFile);
  changeFileDic.clear();
  IOSStreamingFileSizes = AssetConst::VerToDic(Util::ReadResourcesText(AssetConst::APP_STREAM_FILES, true, false));
  Logger::Log("IOS_Assets_ChangeSize={};IOS_Assets_ChangeName={};IOS_Assets_UseXXtea{}",
              text::FromBool(AssetConst::IOS_Assets_ChangeSize), text::FromBool(AssetConst::IOS_Assets_ChangeName),
              text::FromBool(AssetConst::IOS_Assets_UseXXtea));

  if (AssetConst::IOS_Assets_UseXXtea) {
    XXTea::StartAESS();
    RandomBundlePathAndNameX::GetRandomBudelMapFile(true);
  }
  if (AssetConst::IOS_Assets_ChangeSize || AssetConst::IOS_Assets_ChangeName || AssetConst::IOS_Assets_UseXXtea) {
    Logger::Log("StartEncrypt:BundlePath={}", path);
    ReplaceByStoredForm(text::TrimEnd(path, "/\\"), packer);
    Logger::Log("EncryptEnd!!!");
  }
  return packer.KeySet();
}

bool IOSBundleToXXTea::DecryptWithPath(const std::string& path) {
  bool complete = true;
  for (const std::string& file : files::ListFiles(path, files::Depth::Recursive)) {
    try {
      DecryptFile(paths::Join(path, file));
    } catch (const Error& error) {
      Logger::LogError("IOSBundleToXXTea.DecryptWithPath() left {} as it is: {}", file, error.what());
      complete = false;
    }
  }
  return complete;
}

void IOSBundleToXXTea::SetXXTeaKeyStr() {
  const Ref<GameConfig> config = FindObjectOfType<GameConfig>(true);
  if (!config) Fail("There is no configuration to take the key from");
  AssetConst::XXTeaKeyStr = config->xxTeaKeyStr;
}

std::string IOSBundleToXXTea::SaveRandomXXTeaKey(int count) {
  std::string key;
  for (int i = 0; i < count; ++i) {
    key += kKeyCharacters[Random::shared().Range(0, static_cast<int>(kKeyCharacters.size()))];
  }
  return key;
}

std::string IOSBundleToXXTea::GetEncryptName(const std::string&) {
  return SaveRandomXXTeaKey(Random::shared().Range(6, 12));
}

std::string IOSBundleToXXTea::GetHXConfigFilePath(const std::string& fileName) {
  return fmt::format("{}/{}/{}/{}", paths::Parent(AssetConst::dataPath), AssetConst::HXBaseConfig, platformDir,
                     fileName);
}

void IOSBundleToXXTea::SaveFileToHXConfigFile(const std::string& fileName, const std::string& content) {
  files::WriteWhole(GetHXConfigFilePath(fileName), content);
}

void IOSBundleToXXTea::MoveFileToHXConfigFile(const std::string& fileName, const std::string& srcPath,
                                              bool isDeleteSrc) {
  const std::string target = GetHXConfigFilePath(fileName);
  if (paths::Absolute(srcPath) == paths::Absolute(target)) return;
  files::Copy(srcPath, target);
  if (isDeleteSrc) files::Remove(srcPath);
}

void IOSBundleToXXTea::MoveHXConfigFileToFile(const std::string& fileName, const std::string& tarPath) {
  const std::string source = GetHXConfigFilePath(fileName);
  if (files::IsFile(source)) {
    files::Copy(source, tarPath);
  } else {
    Logger::LogError("{} is not find", source);
  }
}

}  // namespace kelt
