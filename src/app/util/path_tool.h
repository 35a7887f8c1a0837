#pragma once

#include <string>

namespace kelt {

class PathTool {
 public:
  /// The persistent data folder. Where Android reports none, the app's folder on the external storage.
  static std::string GetPersistentDataPath();
  /// Empty, with a logged error, when no Android activity answers.
  static std::string GetPackageName();
};

}  // namespace kelt
