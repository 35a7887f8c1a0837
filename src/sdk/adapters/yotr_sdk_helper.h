#pragma once

#include "sdk/platform_data.h"
#include "sdk/sdk_parent.h"

namespace kelt {

/// The adapter of every edition without a channel SDK. Its purchases succeed at once and charge nobody.
class YotrSDKHelper final : public SDKParent {
 public:
  int GetSubChannelId() override { return edition().channelId; }
  std::string GetMeta(const std::string& key) override { return PrivacyMeta(key).value_or(""); }
};

}  // namespace kelt
