#pragma once

#include "sdk/android_sdk_parent.h"

namespace kelt {

/// Adds the channel's exit dialog and account switch to the Android base. Like the base, it only logs a failure.
class OverseasAdapter : public AndroidSDKParent {
 public:
  void DoExit() override;
  void GetExitPanel() override { DoExit(); }
  int IsSupportSwitchLogin() override;
  void SwitchAccount() override;
};

/// Also lets the store check for a newer app.
class UpdatingOverseasAdapter : public OverseasAdapter {
 public:
  void SetCheckAppUpdate() override;
};

class KrEnAndSDKHelper final : public UpdatingOverseasAdapter {};
class RusAndSDKHelper final : public UpdatingOverseasAdapter {};

class VnZordelVuskelAndSDKHelper final : public OverseasAdapter {
 public:
  /// "0" on failure.
  std::string GetUserId() override;
};

}  // namespace kelt
