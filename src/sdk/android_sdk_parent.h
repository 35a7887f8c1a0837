#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/sdk_parent.h"

namespace kelt {

/// The base of the Android adapters. The channel's SDK lives in the app's activity, whose methods are called by name.
class AndroidSDKParent : public SDKParent {
 public:
  /// The writable storage roots, best first. They are probed once.
  static const std::vector<std::string>& persistentDataPaths();
  /// The first of them.
  static std::optional<std::string> persistentDataPath();
};

}  // namespace kelt
