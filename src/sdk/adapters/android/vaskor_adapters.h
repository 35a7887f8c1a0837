#pragma once

#include <vector>

#include "platform/base/ordered_map.h"
#include "sdk/adapters/android/store_adapter.h"

namespace kelt {

/// The store adapters that ask the channel how it switches accounts.
class VaskorAdapter : public StoreAdapter {
 public:
  void GetExitPanel() override;
  void SwitchAccount() override { ProbeAndSwitch(LogKind::Warning); }
  void CopyTextToClipboard(const std::string& text) override { Call("CopyTextToClipboard", text); }
};

class VaskorSDKHelper final : public VaskorAdapter {};
class VaskorNewSDKHelper final : public VaskorAdapter {};
class DurnakAndSDKHelper final : public VaskorAdapter {};
class FelvorSDKHelper final : public VaskorAdapter {};

/// Also refuses every order and report that is not JSON.
class PomrekSDKHelper final : public VaskorAdapter {
 public:
  OrderedMap<std::string, std::string> event_dic;
  std::vector<std::string> event_list;

  void SubmitExtraData(const std::string& data, int type) override;
  void Mmai(const std::string& mmaiData) override { SendCheckedOrder(mmaiData); }
  /// Keeps the members of a JSON object in `event_dic`.
  void SubmitEvent(int type, const std::string& data);
};

}  // namespace kelt
