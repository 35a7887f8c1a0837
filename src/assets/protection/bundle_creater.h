#pragma once

#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/ordered_map.h"
#include "platform/reflect/object.h"

namespace kelt {

class Bundle;
class WebRequest;

/// Finds the stored file of a bundle in a re-skinned build, and undoes its protection. Main thread only.
class BundleCreater {
 public:
  /// From the download cache, where bundles are plain, or else from the package. Empty, with a logged error, when the
  /// file is missing or damaged.
  static Ref<Bundle> GetBundleByPath(const std::string& path);
  /// Opens the protected file that a finished local request names.
  static Ref<Bundle> GetBundleByWWW(const WebRequest& www, const std::string& subPath);
  /// The address of the cached copy, or else of the stored file.
  static std::string GetBundleFilePath(const std::string& path);
  /// The stored file in the package, whether it exists or not.
  static std::string GetStoredFilePath(const std::string& path);

  /// The plain bundle in a stored file. Throws when the file is damaged or a key is missing.
  static Bytes Decryption(const std::string& subPath, ByteSpan bs);
  static void SetXXTeaKeyBytes();

  /// Loads the stored-name map. Call it in every build: one without the file keeps its names.
  static void SetMapFileDic();
  static void SetHeadStr(std::string head);
  /// The file under `rootPath` that the stored-name map gives for `path`; without an entry, `path` itself, and with
  /// `isHavePix` the bundle extension.
  static std::string DecryptPath(const std::string& path, std::string_view rootPath, bool isHavePix);
  /// Under the package folder.
  static std::string DecryptPath(const std::string& path, bool isHavePix);
  /// The bundle is stored under another name.
  static bool IsEncryptPath(const std::string& path);

  static inline std::string headNameStr;

 private:
  static inline Bytes keyBytes;
  static inline OrderedMap<std::string, std::string> _fileDeMappingDic;
};

}  // namespace kelt
