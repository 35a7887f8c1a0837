#pragma once

#include <memory>
#include <vector>

#include "sdk/platform_data.h"

namespace kelt {

/// The table of editions.
class PlatformDataAll {
 public:
  static const std::vector<std::shared_ptr<PlatformData>>& all();

  /// The first row of that key, as the running edition: the first call applies the project's settings to it. Throws
  /// when the key has no row.
  static std::shared_ptr<PlatformData> Resolve(PlatformDataEnum key);
};

}  // namespace kelt
