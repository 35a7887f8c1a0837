#pragma once

#include <string>
#include <string_view>

#include "platform/base/ordered_map.h"

namespace kelt {

/// The scripts' table of user settings, stored as "key:value,key:value" after its length.
class UserConfig {
 public:
  static constexpr std::string_view dbPath = "/User/user_config.bytes";

  /// Reads the file.
  UserConfig();
  static UserConfig& GetInstance();

  /// Empty for a missing key.
  std::string GetValue(const std::string& key) const;
  void SetConfig(const std::string& key, std::string value);
  /// The format has no escapes, so an entry that holds "," or ":" is logged and left out.
  void Save() const;

  OrderedMap<std::string, std::string> configDic;
};

}  // namespace kelt
