#pragma once

#include <memory>
#include <string_view>

#include "platform/web/web_socket.h"
#include "sdk/adapters/pc/pc_sdk_parent.h"

namespace kelt {

class WebRequest;

/// Takes the account from the command line, sends purchases to the channel's client program over a local WebSocket,
/// and reports the player's progress to the channel's tracking service.
class VarneskPCSDKParent final : public PCSDKParent {
 public:
  static constexpr int appID = 102034500;
  static constexpr int gameID = 12194;

  int GetPlatformId() override { return 21; }
  int GetSubChannelId() override { return 101; }
  int GetGameId() override { return gameID; }
  std::string GetSDKToken() override { return Key; }
  std::string GetUserId() override { return Openid; }
  std::string GetSdkExtension() override { return Pfkey; }
  std::string GetMeta(const std::string& key) override;
  void AutoLogin() override;
  /// Quits the client: only the launcher can log in.
  void SwitchAccount() override;
  void Mmai(const std::string& mmaiData) override;
  void SubmitExtraData(const std::string& data, int type) override;
  std::string reqCommonMsg(const std::string& message) override;

  /// Sends the text to the channel's client. A failure is only logged.
  void SendMessageToKravit(const std::string& message);

 private:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

  /// False for a port that is none.
  bool ReadArgument(const std::string& argument);
  void Connect();
  /// Unsent; null for a type that is not reported.
  std::shared_ptr<WebRequest> MakeReport(int type) const;

  /// Copied from the edition, since the last report is made after the configuration is gone.
  struct Tracking {
    std::string address;
    std::string secret;
    std::string userIp;
    std::string serverIp;
  };

  Tracking tracking_;
  std::unique_ptr<WebSocket> ws;
  std::string Openid;
  std::string Key;
  std::string Pfkey;
  int Port = 33765;
};

}  // namespace kelt
