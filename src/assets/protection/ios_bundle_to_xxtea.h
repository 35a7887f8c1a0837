#pragma once

#include <string>

#include "platform/base/ordered_map.h"

namespace kelt {

/// The build side of protection, for every platform: turns a folder of bundles into the stored form that
/// `BundleCreater` reads. A failure throws, and leaves the sources as they were.
class IOSBundleToXXTea {
 public:
  using TextMap = OrderedMap<std::string, std::string>;

  /// The digits of the padding header.
  static constexpr int headSizeNum = 4;
  /// Follows the key that an enciphered address begins with.
  static constexpr const char* markStr = "###";
  static constexpr int nameCount = 5;
  static constexpr int keyCount = 7;

  /// Pads, renames and enciphers every file in the folder, as the switches of `AssetConst` say, and writes the maps
  /// that the client needs. Returns this run's key set as JSON: given as `iosBundleKey`, it makes a later run reuse the
  /// names and paddings. `keysByFile` has the keys of the files whose relative paths no longer tell them.
  static std::string EncryptWithPath(const std::string& path, const std::string& iosBundleKey,
                                     const TextMap& keysByFile = {});
  /// Deciphers a tree of files in the older form, whose names begin with their XXTEA key and end with their plain name.
  /// A file that does not decipher stays, with a logged error, and the result is false.
  static bool DecryptWithPath(const std::string& path);

  /// Takes the XOR key from the configuration, which the client uses too.
  static void SetXXTeaKeyStr();
  /// Random letters and digits, never a "z": `count` of them, and 6 to 11.
  static std::string SaveRandomXXTeaKey(int count);
  static std::string GetEncryptName(const std::string& name);

  // The working files that a build keeps for the next, beside the data folder in HXBaseConfig/<platformDir>/.
  static std::string GetHXConfigFilePath(const std::string& fileName);
  static void SaveFileToHXConfigFile(const std::string& fileName, const std::string& content);
  static void MoveFileToHXConfigFile(const std::string& fileName, const std::string& srcPath, bool isDeleteSrc);
  /// Copies. A missing working file is only a logged error.
  static void MoveHXConfigFileToFile(const std::string& fileName, const std::string& tarPath);

  static inline std::string platformDir = "and";
  /// Of the last run: the size of each packaged file, and the former path of each renamed one, by stored name.
  static inline TextMap IOSStreamingFileSizes;
  static inline TextMap changeFileDic;
};

}  // namespace kelt
