#include "app/game_config.h"
#include "app/util/file_tool.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/protection/xxtea.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/resources.h"

namespace kelt {
namespace {

// The name that this edition stores the file under; null when that is the usual one.
const std::string* StoredName(const std::string& name) {
  if (!AssetConst::IOS_Assets_MaJiaBao) return nullptr;
  const auto found = Util::majiaFileReplace().find(name);
  return found == Util::majiaFileReplace().end() ? nullptr : &found->second;
}

bool IsPackaged(std::string_view path) { return text::Contains(path, AssetConst::localStreamURI); }

std::string Without(std::string_view text, std::string_view part) { return text::ReplaceAll(text, part, ""); }

std::string WithSingleSlashes(std::string_view path) { return text::ReplaceAll(path, "//", "/"); }

// `relative` is what `path` has beyond the package folder.
std::string StoredPackagedPath(std::string path, std::string_view relative) {
  const std::string* stored = StoredName(Without(relative, AssetConst::TEXT_EXTENSION));
  return stored ? AssetConst::localStreamURI + *stored : path;
}

std::string PathToWrite(std::string path, bool isForceChangeName) {
  if (IsPackaged(path)) {
    return StoredPackagedPath(path, Without(WithSingleSlashes(path), AssetConst::localStreamURI));
  }
  const std::string* stored = isForceChangeName ? StoredName(paths::Stem(path)) : nullptr;
  if (!stored) return path;
  return path.substr(0, path.size() - paths::FileName(path).size()) + *stored + paths::Extension(path);
}

std::string IvFor(const std::string& fileName, std::string given) {
  return fileName.empty() ? given : XXTea::GetAESSIvKeyBySubPath(fileName);
}

}  // namespace

const std::map<std::string, std::string>& Util::majiaFileReplace() {
  using C = AssetConst;
  static const std::map<std::string, std::string> table = {
      {C::VERSION_FILES, C::VERSION_FILES_Majia},
      {C::PRELOAD_FILES, C::PRELOAD_FILES_MaJia},
      {C::APP_STREAM_FILES_DEMAPPING, C::APP_STREAM_FILES_DEMAPPING_Majia},
      {C::APP_STREAM_FILES, C::APP_STREAM_FILES_Majia},
      {C::PRE_CONFIG, C::PRE_CONFIG_Majia},
      {C::CCBBMapFiel, C::CCBBMapFiel_Majia},
      {C::appFiles_split, C::appFiles_splitMaJia},
      {C::htpHXMap, C::htpHXMap_Majia},
      {C::ReCabMapFileName, C::ReCabMapFileName_Majia},
      {C::RandomBundelMapFileName, C::RandomBundelMapFileName_Majia},
  };
  return table;
}

std::string Util::ReadResourcesText(std::string path, bool isCache, bool forceRes) {
  if (const std::string* stored = isCache ? nullptr : StoredName(path)) path = *stored;
  if (AssetConst::IOS_Assets_UseXXtea && !forceRes) {
    return ReadTextByPath((isCache ? AssetConst::localCacheURI : AssetConst::localStreamURI) + path, isCache);
  }
  const Ref<TextAsset> asset = Resources::Load<TextAsset>(path);
  return asset ? std::string(asset->text()) : "";
}

std::string Util::ReadTextByPath(std::string path, bool isCache, bool isCheckName, bool iswurl) {
  if (!AssetConst::IOS_Assets_UseXXtea || isCache) {
    return FileTool::IsExistFile(path) ? FileTool::ReadAllText(path).value_or("") : "";
  }
  if (isCheckName && IsPackaged(path)) {
    const std::string& folder = iswurl ? AssetConst::www_localStreamURI : AssetConst::localStreamURI;
    path = StoredPackagedPath(path, WithSingleSlashes(Without(path, folder)));
  }
  const std::optional<Bytes> bytes = FileTool::ReadBytesFromFile(path);
  return bytes ? DecodeFileByXXTea(*bytes, path) : "";
}

void Util::WriteTextByPath(std::string path, std::string_view content, bool isAes, bool isForceChangeName) {
  path = PathToWrite(std::move(path), isForceChangeName);
  if (isAes && AssetConst::IOS_Assets_UseXXtea) {
    FileTool::WriteBytesToFile(path, EncodeFileByXXTea(AsBytes(content), path));
  } else {
    FileTool::WriteAllText(path, content);
  }
}

void Util::WriteBytestByPath(std::string path, ByteSpan contents, bool isForceChangeName) {
  FileTool::WriteBytesToFile(PathToWrite(std::move(path), isForceChangeName), contents, true);
}

Bytes Util::EncodeFileByXXTea(ByteSpan src, std::string_view path, std::string ivKey) {
  const std::string name = paths::FileName(path);
  ivKey = IvFor(name, std::move(ivKey));
  if (ivKey.empty()) ivKey = XXTea::GetRandomIvKey(name);
  if (GameConfig::instance()) AssetConst::XXTeaKeyStr = GameConfig::instance()->xxTeaKeyStr;
  return XXTea::EncryptXorXX(src, AssetConst::XXTeaKeyStr, AssetConst::CCBBKey, ivKey);
}

std::string Util::DecodeFileByXXTea(ByteSpan src, std::string_view path, std::string ivKey) {
  ivKey = IvFor(paths::FileName(path), std::move(ivKey));
  if (ivKey.empty()) return std::string(AsText(src));
  return XXTea::DecryptXor(src, AssetConst::XXTeaKeyStr, AssetConst::CCBBKey, ivKey);
}

}  // namespace kelt
