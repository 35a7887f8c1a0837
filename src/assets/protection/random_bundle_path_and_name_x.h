#pragma once

#include <string>

namespace kelt {

/// The random folders and file names under which a build may store its bundles. Paths have no extension.
class RandomBundlePathAndNameX {
 public:
  /// Loads the packaged map, or with `isCache` the build's working copy.
  static void GetRandomBudelMapFile(bool isCache);
  /// Both return their argument when the map lacks it.
  static std::string GetRandomPathByPath(const std::string& path);
  static std::string GetPathByRandomPath(const std::string& value);

  // Making the map. A build calls the next five in order; a failure throws.

  /// The folder of the plain bundles, ending in "/".
  static void SetBundleDir(std::string bundleDir);
  static void InitBeforeRandom();
  /// A path that the saved map holds keeps its random path, unless the run's first call asks for a new map.
  static std::string RandomPathAndFileName(const std::string& path, bool isReCreateMapFile);
  static void InitAfterRandom();
  static void CreatMapFileToStreamFiles();

  /// Keeps a copy of the map beside the bundles.
  static void CreatMapFileToBundel(const std::string& buildTime);
  static bool IsExistMapFileInCache();
  static bool IsExistMapFileInStreamingAssets();

  /// Names from digests: of a file's contents, and of a folder's path.
  static std::string GetNewFileNameAndPath(const std::string& filePath);
  static std::string RandomNameByArray(const std::string& filePath, bool isFile);
  static std::string RandomFloderPath(const std::string& filePath);

  /// Names from the word list. They throw when it is too short to give a fresh one.
  static std::string GetNewFileNameAndPathForWords(const std::string& filePath);
  static std::string RandomNameByArrayForWords();
  static std::string RandomFolderNameForWords();
};

}  // namespace kelt
