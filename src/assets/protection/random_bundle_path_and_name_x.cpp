#include "assets/protection/random_bundle_path_and_name_x.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "app/logger.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/protection/packaged_maps.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

using packaged_maps::TextMap;

// Exclusive upper bounds of the word-based naming.
constexpr int randomFolderFloorMaxNum = 2;
constexpr int randomNameMaxNum = 3;
constexpr int randomFileMaxNumInSameDirc = 10;
constexpr int randomFloderMaxNumInSameDirc = 5;
/// A draw from 0 to 99 above this takes a new salt.
constexpr int m_randomFlag = 97;
constexpr size_t kLongestName = 33;
constexpr int kMostDraws = 10'000;

/// One run of the naming.
struct Run {
  std::vector<std::string> randomStrList;
  TextMap changeFileDic;
  std::unordered_set<std::string> usedNames;
  bool isReadedMapFileAtCreatApk = false;
  std::vector<std::string> randomFloderPathList;
  std::string curFolderPath;
  int filesLeftInFolder = 0;
};

TextMap _fileDeMappingDic;
Run run;
std::string m_bundleDir;
double buildTimeOri = 0;

int Draw(int min, int limit) { return Random::shared().Range(min, limit); }

std::string WorkingMapPath() { return IOSBundleToXXTea::GetHXConfigFilePath(AssetConst::RandomBundelMapFileName); }

TextMap ReadWorkingMap() {
  return packaged_maps::FromJson(files::IsFile(WorkingMapPath()) ? files::ReadText(WorkingMapPath()) : "");
}

/// Calls `draw` until it gives a path that the map does not use yet.
template <class Draw>
std::string DrawUnused(const std::string& filePath, Draw draw) {
  for (int i = 0; i < kMostDraws; ++i) {
    if (std::string path = draw(); !run.usedNames.contains(path)) return path;
  }
  Fail("No unused random path is left for {}", filePath);
}

/// Hexadecimal digits, at least 32, that change now and then.
std::string Salt() {
  if (Draw(0, 100) > m_randomFlag || buildTimeOri == 0) buildTimeOri = Util::GetTimeStampMs() * Draw(1000, 9999);
  return fmt::format("{:0>32}", crypto::ToHex(AsBytes(text::FromNumber(buildTimeOri))));
}

int HexDigit(char digit) { return *text::ParseInt({&digit, 1}, 16); }

}  // namespace

void RandomBundlePathAndNameX::GetRandomBudelMapFile(bool isCache) {
  if (!isCache) return packaged_maps::Load(AssetConst::RandomBundelMapFileName, _fileDeMappingDic);
  if (TextMap map = ReadWorkingMap(); !map.empty()) _fileDeMappingDic = std::move(map);
}

std::string RandomBundlePathAndNameX::GetRandomPathByPath(const std::string& path) {
  const auto found = _fileDeMappingDic.find(path);
  return found == _fileDeMappingDic.end() ? path : found->second;
}

std::string RandomBundlePathAndNameX::GetPathByRandomPath(const std::string& value) {
  const auto found = std::ranges::find(_fileDeMappingDic, value, &TextMap::value_type::second);
  return found == _fileDeMappingDic.end() ? value : found->first;
}

void RandomBundlePathAndNameX::SetBundleDir(std::string bundleDir) { m_bundleDir = std::move(bundleDir); }

void RandomBundlePathAndNameX::InitBeforeRandom() {
  run = {};
  if (m_bundleDir.empty()) m_bundleDir = AssetConst::bundleDir;

  const std::string& wordFile = AssetConst::RandomBundelPathAndNameStrFile;
  if (!files::IsFile(wordFile)) return Logger::Log(" InitBeforeRandom : {} is not exist!", wordFile);
  std::unordered_set<std::string> seen;
  for (const std::string& piece : text::SplitLines(text::ReplaceAll(files::ReadText(wordFile), "\t", "\n"))) {
    const std::string word = text::Capitalize(text::ReplaceAll(piece, " ", ""));
    if (text::ToUtf16(word).size() > 1 && seen.insert(word).second) run.randomStrList.push_back(word);
  }
  if (run.randomStrList.empty()) Logger::LogError(" RandomBundlePathAndNameX.InitBeforeRandom 随机的单词列表为空 ！！");
}

std::string RandomBundlePathAndNameX::RandomPathAndFileName(const std::string& path, bool isReCreateMapFile) {
  if (!std::exchange(run.isReadedMapFileAtCreatApk, true) && !isReCreateMapFile) {
    run.changeFileDic = ReadWorkingMap();
    for (const auto& [key, randomPath] : run.changeFileDic) run.usedNames.insert(randomPath);
  }
  const std::string key = path.substr(0, path.find('.'));
  if (!run.changeFileDic.contains(key)) {
    run.usedNames.insert(run.changeFileDic.emplace(key, GetNewFileNameAndPath(key)).first->second);
  }
  return run.changeFileDic[key];
}

void RandomBundlePathAndNameX::InitAfterRandom() {
  if (run.isReadedMapFileAtCreatApk) {
    IOSBundleToXXTea::SaveFileToHXConfigFile(AssetConst::RandomBundelMapFileName,
                                             packaged_maps::ToJson(run.changeFileDic));
  }
  run = {};
}

void RandomBundlePathAndNameX::CreatMapFileToStreamFiles() {
  packaged_maps::Write(AssetConst::RandomBundelMapFileName, files::ReadText(WorkingMapPath()));
}

void RandomBundlePathAndNameX::CreatMapFileToBundel(const std::string& buildTime) {
  const std::string& name = AssetConst::RandomBundelMapFileName;
  IOSBundleToXXTea::MoveHXConfigFileToFile(name, m_bundleDir + name + "_" + buildTime);
}

bool RandomBundlePathAndNameX::IsExistMapFileInCache() { return files::IsFile(WorkingMapPath()); }

bool RandomBundlePathAndNameX::IsExistMapFileInStreamingAssets() {
  return files::IsFile(packaged_maps::PathOf(AssetConst::RandomBundelMapFileName));
}

std::string RandomBundlePathAndNameX::GetNewFileNameAndPath(const std::string& filePath) {
  return DrawUnused(filePath, [&] {
    const std::string name = RandomNameByArray(filePath + AssetConst::BUNDLE_EXTENSION, true);
    return paths::Join(RandomFloderPath(filePath), name);
  });
}

std::string RandomBundlePathAndNameX::RandomFloderPath(const std::string& filePath) {
  std::string folder;
  std::string randomFolder;
  for (const std::string& part : text::Split(paths::Parent(filePath), '/', text::Empties::Drop)) {
    folder = paths::Join(folder, part);
    randomFolder = paths::Join(randomFolder, RandomNameByArray(folder, false));
  }
  return randomFolder;
}

std::string RandomBundlePathAndNameX::RandomNameByArray(const std::string& filePath, bool isFile) {
  const std::string source = text::ReplaceAll(m_bundleDir + filePath, "//", "/");
  const std::string digest = isFile ? crypto::Md5HexOfFile(source) : crypto::Md5Hex(source);
  const std::string salt = Salt();

  std::string name;
  for (size_t i = 0; i < digest.size(); ++i) name += fmt::format("{:X}", HexDigit(digest[i]) + HexDigit(salt[i]));
  name = name.substr(0, kLongestName);
  if (!isFile) {
    for (const size_t position : {20, 16, 12, 8}) name.insert(position, "-");
  }
  return name;
}

std::string RandomBundlePathAndNameX::RandomNameByArrayForWords() {
  // The first and the last word are never drawn.
  const int last = static_cast<int>(run.randomStrList.size()) - 1;
  if (last < 2) Fail("Naming by words needs at least three in {}", AssetConst::RandomBundelPathAndNameStrFile);
  std::vector<std::string> words(Draw(1, randomNameMaxNum));
  for (std::string& word : words) word = run.randomStrList[Draw(1, last)];
  return text::Join(words, "_");
}

std::string RandomBundlePathAndNameX::RandomFolderNameForWords() {
  std::vector<std::string>& folders = run.randomFloderPathList;
  if (folders.empty()) {
    std::string level;
    for (int depth = Draw(0, randomFolderFloorMaxNum); depth > 0; --depth) {
      level = paths::Join(level, RandomNameByArrayForWords());
      folders.push_back(level);
      for (int siblings = Draw(0, randomFloderMaxNumInSameDirc); siblings > 0; --siblings) {
        folders.push_back(paths::Join(level, RandomNameByArrayForWords()));
      }
    }
  }
  if (folders.empty()) return {};
  std::string folder = std::move(folders.back());
  folders.pop_back();
  return folder;
}

std::string RandomBundlePathAndNameX::GetNewFileNameAndPathForWords(const std::string& filePath) {
  if (run.filesLeftInFolder == 0) {
    run.curFolderPath = RandomFolderNameForWords();
    run.filesLeftInFolder = Draw(1, randomFileMaxNumInSameDirc);
  }
  --run.filesLeftInFolder;

  bool isRedraw = false;
  const std::string path = DrawUnused(filePath, [&] {
    const bool needsFolder = std::exchange(isRedraw, true) && run.curFolderPath.empty();
    return paths::Join(needsFolder ? RandomNameByArrayForWords() : run.curFolderPath, RandomNameByArrayForWords());
  });
  run.usedNames.insert(path);
  return path;
}

}  // namespace kelt
