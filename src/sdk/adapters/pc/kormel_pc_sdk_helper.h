#pragma once

#include "platform/base/json.h"
#include "sdk/adapters/pc/pc_sdk_parent.h"

namespace kelt {

/// Passes the launcher's options to the channel's token login, whose answer is the account. A login before that answer
/// fails. When the client ends, it starts the launcher again.
class KormelPCSDKHelper final : public PCSDKParent {
 public:
  int GetPlatformId() override { return 24; }
  int GetSubChannelId() override { return 103; }
  std::string GetUserId() override;
  std::string GetSdkExtension() override;
  std::string GetMeta(const std::string& key) override;
  void AutoLogin() override;
  /// Buys nothing; the scripts hear of the confirmed login again.
  void Mmai(const std::string& mmaiData) override;

 private:
  void Start() override;
  void OnDestroy() override;
  std::string ReadOptions();
  Task LogIn(std::string address);

  /// Null until the login is confirmed.
  Json sdkInfo;
  std::string source;
};

}  // namespace kelt
