#include "tools/generators/creat_hx_map_file.h"

#include "app/util/file_tool.h"
#include "assets/asset_const.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kKeyCharacters = kAlphabet.substr(kAlphabet.find('A'));
constexpr size_t kKeyLength = 32;

std::string ReplaceStrMapName() { return AssetConst::htpHXMap + AssetConst::TEXT_EXTENSION; }

std::string NewKey() {
  // Bytes from here up would favour the first characters.
  constexpr size_t kFairLimit = 256 - 256 % kKeyCharacters.size();
  std::string key;
  while (key.size() < kKeyLength) {
    for (const uint8_t byte : crypto::RandomBytes(kKeyLength - key.size())) {
      if (byte < kFairLimit) key += kKeyCharacters[byte % kKeyCharacters.size()];
    }
  }
  return key;
}

}  // namespace

bool CreatHXMapFile::CreateReplaceStrMap() {
  Json pairs;
  std::string pool(kAlphabet);
  for (const char character : kAlphabet) {
    const int drawn = Random::shared().Range(0, static_cast<int>(pool.size()));
    pairs.Append(fmt::format("{}{}{}", character, hxHtpFlag, pool[drawn]));
    pool.erase(drawn, 1);
  }
  pairs.Append(fmt::format("-{}&&", hxHtpFlag));
  htpHXMap.clear();
  return WriteConfig(ReplaceStrMapName(), pairs);
}

std::string CreatHXMapFile::ReplaceStrMapPath() { return IOSBundleToXXTea::GetHXConfigFilePath(ReplaceStrMapName()); }

void CreatHXMapFile::CreateAesKey() {
  for (std::string* key : {&AssetConst::CCBBKey, &AssetConst::CCBpKey, &AssetConst::CCBpIVKey}) *key = NewKey();
}

CreatHXMapFile::Texts CreatHXMapFile::resourcesToCancheFiles() { return {"preloadAssets.txt", ReplaceStrMapName()}; }

bool CreatHXMapFile::MoveResourcesToChacheFiles() {
  bool movedAll = true;
  for (const std::string& name : resourcesToCancheFiles()) {
    const std::string source = SourcePath("/Resources/" + name);
    if (!files::IsFile(source)) continue;
    movedAll &= FileTool::Copy(source, AssetConst::localCacheURI + name) && FileTool::DeleteFile(source);
  }
  return movedAll;
}

Json CreatHXMapFile::ReadConfig(const std::string& fileName) {
  const std::string path = IOSBundleToXXTea::GetHXConfigFilePath(fileName);
  const std::string content = files::IsFile(path) ? files::ReadText(path) : "";
  try {
    return text::IsBlank(content) ? Json::Object() : Json(Json::Parse(content).AsObject());
  } catch (const Error& error) {
    Fail("{}: {}", path, error.what());
  }
}

bool CreatHXMapFile::WriteConfig(const std::string& fileName, const Json& content) {
  return Guarded([&] { IOSBundleToXXTea::SaveFileToHXConfigFile(fileName, content.Dump(2) + "\n"); });
}

std::string CreatHXMapFile::SourcePath(std::string_view path) {
  return text::ReplaceAll(AssetConst::dataPath + std::string(path), "//", "/");
}

}  // namespace kelt
