#pragma once

#include <string>
#include <utility>

#include "platform/base/log.h"

namespace kelt {

/// How an app was packaged. The client does not read it.
struct GameBuildConfig {
  GameBuildConfig() { Log::Info("default gameBuildConfig create"); }
  GameBuildConfig(bool isObb, bool isAab, bool isUseNewAPI, std::string compressMode)
      : is_obb(isObb), is_aab(isAab), is_use_new_api(isUseNewAPI), compress_mode(std::move(compressMode)) {}

  bool is_obb = false;
  bool is_aab = false;
  bool is_use_new_api = false;
  std::string compress_mode = "default";
};

}  // namespace kelt
