#pragma once

#include <string>

#include "platform/base/ordered_map.h"

namespace kelt {

/// The names that a re-skinned build gives to UI component classes.
class ChangeClassName {
 public:
  static void InitClassNameMapFiles();
  /// `className` itself when it is not renamed, and in every ordinary build.
  static std::string GetNameByClassNameMapDic(const std::string& className);
  /// For a build: copies the map from the download cache into the package folder.
  static void CreatMapFileToBundel();

  static inline OrderedMap<std::string, std::string> changeClassNameMapDic;
};

}  // namespace kelt
