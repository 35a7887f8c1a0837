#pragma once

#include "sdk/android_sdk_parent.h"

namespace kelt {

/// An Android adapter that calls the activity without a guard: a failure reaches the script as an error.
class DirectAdapter : public AndroidSDKParent {
 public:
  void AutoLogin() override { Call("login"); }
  void LoginOut() override { Call("logout"); }
  void SwitchAccount() override { ProbeAndSwitch(LogKind::Log); }
  int IsSupportSwitchLogin() override { return ProbeSwitchSupport(); }
  void DoExit() override { AskToExit(); }
  void GetExitPanel() override { DoExit(); }

  std::string GetSDKVersionCode() override { return Call<std::string>("GetSDKVersionCode"); }
  std::string GetSDKToken() override { return Call<std::string>("GetSDKToken"); }
  std::string GetUserId() override { return Call<std::string>("GetUserId"); }
  std::string GetSdkUserName() override { return Call<std::string>("GetUserName"); }
  std::string GetSdkExtension() override { return Call<std::string>("GetSdkExtension"); }
  std::string GetCurChannelSubName() override { return Call<std::string>("GetSubChannelSubName"); }
  int GetSubChannelId() override { return Call<int>("GetSubChannelID"); }
};

}  // namespace kelt
