#pragma once

#include <optional>

#include "sdk/adapters/pc/launch_data.h"
#include "sdk/adapters/pc/pc_sdk_parent.h"

// These adapters ask no server: the launch payload holds the account that the scripts pass on to the game's servers.

namespace kelt {

/// Answers from a JSON payload.
template <class Base>
class LaunchPayloadAdapter : public Base {
 public:
  std::string GetSDKToken() override { return MemberText(sdkInfo, "token"); }
  std::string GetUserId() override { return MemberText(sdkInfo, "uid"); }
  std::string GetMeta(const std::string& key) override { return MemberText(sdkInfo, key); }

 protected:
  /// Null until it has been read.
  Json sdkInfo;
};

class BDravikSDKPCHelper final : public LaunchPayloadAdapter<PCSDKParent> {
 public:
  int GetPlatformId() override { return 38; }
  int GetSubChannelId() override { return 102; }
  std::string GetMeta(const std::string& key) override;
  void AutoLogin() override;
  void Mmai(const std::string& mmaiData) override;

 private:
  void Start() override;
};

class PloskaGamePCSDKHelper final : public LaunchPayloadAdapter<PCSDKParent> {
 public:
  int GetPlatformId() override { return 57; }
  int GetSubChannelId() override { return 117; }
  std::string GetMeta(const std::string& key) override { return AccountMeta(sdkInfo, key); }
  void AutoLogin() override;
  void Mmai(const std::string& /*mmaiData*/) override {}

 private:
  void Start() override;
};

class FusionDravikPCSDKHelper final : public LaunchPayloadAdapter<SDKParent> {
 public:
  int GetSubChannelId() override;
  void AutoLogin() override;
  void Mmai(const std::string& mmaiData) override;
  bool AnswersPurchases() const override { return false; }

 private:
  void Start() override;
  void OnDestroy() override { sdkInfo = {}; }
};

/// Its payload is only a token.
class PelgorPCSDKHelper final : public PCSDKParent {
 public:
  int GetPlatformId() override { return 28; }
  int GetSubChannelId() override { return 104; }
  std::string GetSDKToken() override { return sdkToken.value_or(""); }
  std::string GetMeta(const std::string& key) override { return PrivacyMeta(key).value_or(""); }
  void AutoLogin() override;
  void Mmai(const std::string& mmaiData) override { CheckOrder(mmaiData); }

 private:
  void Start() override { sdkToken = ReadLaunchText(PayloadForm::Escaped); }

  std::optional<std::string> sdkToken;
};

}  // namespace kelt
