#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelt {

/// The substitution codec of the server's mode check. Its pairs come from a packaged file; without one, texts pass
/// unchanged.
class CreatHXMapFile {
 public:
  /// Stands between the two sides of a pair.
  static constexpr const char* hxHtpFlag = "||=_=||";

  static std::string GetReplaceStr(std::string_view txt);
  static std::string GetDecReplaceStr(std::string_view txt);

  /// The file's pairs. While this is empty, every use reads the file again.
  static inline std::vector<std::string> htpHXMap;
};

}  // namespace kelt
