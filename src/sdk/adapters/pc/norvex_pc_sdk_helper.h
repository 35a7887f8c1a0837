#pragma once

#include "sdk/adapters/pc/confirming_adapter.h"

namespace kelt {

/// Trades the launcher's bare token for an account in a signed request, and buys by handing a signed link to the
/// channel's box client.
class NorvexNorvexKrGamePCSDKHelper final : public ConfirmingAdapter {
 public:
  /// The game's id at the channel.
  static constexpr int gid = 1116;

  int GetPlatformId() override { return 70; }
  int GetSubChannelId() override { return 100; }
  std::string GetSDKToken() override;
  std::string GetMeta(const std::string& key) override;
  void Mmai(const std::string& mmaiData) override;
  void common_fun_void(const std::string& method, const std::string& text1, const std::string& text2) override;

  /// Despite the name that scripts know it by, no shell is involved: the text is one argument.
  static void StartProcessWithShellExecute(const std::string& exePath, const std::string& argument);

 private:
  void Start() override;
  void Accept(const Json& reply, const std::string& replyText) override;
  std::string PayLink(const Json& order);
};

}  // namespace kelt
