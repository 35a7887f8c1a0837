#pragma once

#include <map>
#include <optional>

#include "platform/host/launcher_library.h"
#include "sdk/adapters/pc/pc_sdk_parent.h"

namespace kelt {

/// Takes the account from the launcher's shared library and buys through its pay window. It fits the game's window
/// into the launcher's, and reports logins and new roles to the channel's game log.
class LauncherLibraryAdapter : public PCSDKParent {
 public:
  int GetSubChannelId() override { return channel_.subChannelId; }
  std::string GetSdkExtension() override;
  /// A launcher parameter.
  std::string GetMeta(const std::string& key) override;
  void AutoLogin() override;
  /// Both quit the client: only the launcher can log in.
  void LoginOut() override;
  void SwitchAccount() override { LoginOut(); }
  void Mmai(const std::string& mmaiData) override;
  void SubmitExtraData(const std::string& data, int type) override;
  /// Knows only the method "UpdateWindows", which fits the window.
  std::string CallStringMethod(const std::string& className, const std::string& methodName,
                               const std::string& json) override;

 protected:
  struct Channel {
    const char* gameKey;
    int reportId;
    int subChannelId;
  };

  explicit LauncherLibraryAdapter(Channel channel) : channel_(channel) {}

 private:
  void Start() override { Connect(); }
  void Update() override;

  /// Tries once, whichever operation comes first.
  void Connect();
  void FindHostWindow();
  void ReadParameters(const std::string& text);
  bool KnowsAccount() const;
  void FitWindow() const;
  std::string LoginReport(const Json& role) const;
  std::string NewRoleReport(const Json& role) const;
  std::string ReportAddress(std::string_view kind, const Json& role) const;

  const Channel channel_;
  bool isInit = false;
  std::optional<LauncherLibrary> library_;
  std::map<std::string, std::string> param;
  /// The launcher's sign, the proof of its login.
  std::string sdkExt;
  /// The launcher's window, when it hosts ours.
  WindowHandle parentHwnd = 0;
  /// The height that the launcher's window has while it is still collapsed.
  int oh = 0;
  /// The frames at another height that are left until the window is fitted.
  int t1 = 5;
};

class ADravikPCSDKHelper final : public LauncherLibraryAdapter {
 public:
  ADravikPCSDKHelper() : LauncherLibraryAdapter({"hulvanolol", 1602, 112}) {}
};

class ADravikPCGruskSDKHelper final : public LauncherLibraryAdapter {
 public:
  ADravikPCGruskSDKHelper() : LauncherLibraryAdapter({"gruskwan", 2002, 115}) {}
};

class ADravikPCMostrikSDKHelper final : public LauncherLibraryAdapter {
 public:
  ADravikPCMostrikSDKHelper() : LauncherLibraryAdapter({"mostrikwan", 1684, 115}) {}
};

}  // namespace kelt
