#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelt::GameResource {

/// How much of a frame the loaders may take.
enum class BackLoadingPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class ResourceConfig {
 public:
  /// The milliseconds that a bundle stays open after its last use, and how many may wait so.
  static constexpr int64_t BUNDLE_TIME_OUT = 10000;
  static constexpr int MAX_CACHE_BUNDLE_SIZE = 20;
  /// Pooled copies, over all pools.
  static constexpr int MAX_POOL_COUNT = 1024;
  static constexpr const char* BUNDLE_SUFFIX = "assetbundle";
  static constexpr const char* PATH_DIR_NAME = "res";

  /// An exported file lies in the writable data folder, and any other in the package.
  static std::string FormatPath(int bundleId, bool exported);
  static std::string FormatPath(std::string_view name, bool exported);
  /// Milliseconds in each frame.
  static int64_t GetBackLoadingTime(BackLoadingPriority priority);
};

}  // namespace kelt::GameResource
