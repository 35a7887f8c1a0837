/*
 * Builds the paths of resource files and turns the loaders' priority into a time budget.
 */
#include "assets/resource_layer/resource_config.h"

#include <fmt/core.h>

#include "app/util/path_tool.h"
#include "platform/base/application.h"

namespace kelt::GameResource {

std::string ResourceConfig::FormatPath(int bundleId, bool exported) {
  // Bundle 7 becomes 7.assetbundle, in the folder res under either root.
  return FormatPath(fmt::format("{}.{}", bundleId, BUNDLE_SUFFIX), exported);
}

std::string ResourceConfig::FormatPath(std::string_view name, bool exported) {
  const std::string root = exported ? PathTool::GetPersistentDataPath() : Application::dataPath() + "!assets";
  return fmt::format("{}/{}/{}", root, PATH_DIR_NAME, name);
}

int64_t ResourceConfig::GetBackLoadingTime(BackLoadingPriority priority) {
  switch (priority) {
    case BackLoadingPriority::Low:
      return 1;
    case BackLoadingPriority::BelowNormal:
      return 5;
    case BackLoadingPriority::High:
      return 100;
    // Normal lands here, and so does a value outside the enum, such as 3.
    default:
      return 10;
  }
}

}  // namespace kelt::GameResource
