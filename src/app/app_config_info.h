#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/fwd.h"

namespace kelt {

/// The loading background of one game.
struct LoadBgInfo {
  int Id = 0;
  int type = 0;
  std::string res;

  std::string ToString() const;
  void print(std::string_view tag) const;
};

/// The small remote configuration that may be fetched before the update.
class AppConfigInfo {
 public:
  using AppConfigCom = std::function<void(bool success)>;

  static AppConfigInfo& Instance();

  /// Calls `com` exactly once. A failed request is repeated until the process has seen three of them.
  void LoadConfig(const std::string& url, AppConfigCom com);
  /// The entry of this game.
  std::optional<LoadBgInfo> GetGameBgInfo() const;

 private:
  friend void DescribeAppConfigInfo(reflect::Registry& types);

  void ParsingConfigBgInfo(const std::string& content);

  std::map<int, LoadBgInfo> m_LoadBagRes;
  int m_errorCount = 0;
};

}  // namespace kelt
