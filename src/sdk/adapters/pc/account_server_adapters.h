#pragma once

#include <initializer_list>
#include <string_view>

#include "sdk/adapters/pc/confirming_adapter.h"

namespace kelt {

/// Has the game's own account server confirm a JSON launch payload.
class AccountServerAdapter : public ConfirmingAdapter {
 public:
  std::string GetSdkExtension() override;
  /// Buys nothing; the scripts hear of the confirmed login again.
  void Mmai(const std::string& mmaiData) override;

 protected:
  using Names = std::initializer_list<std::string_view>;

  /// False when there is no payload.
  bool ReadPayload();
  bool namesAccount() { return !GetUserId().empty(); }
  /// The payload's own "url", or else the service's `path` with the account, the `fields` and those of the
  /// `optionalFields` that the payload has.
  std::string LoginAddress(std::string_view path, Names fields, Names optionalFields) const;

 private:
  void Accept(const Json& reply, const std::string& replyText) override;
};

/// Also starts the assistant program that the payload names.
class FarnokGamePCSDKHelper final : public AccountServerAdapter {
 public:
  int GetPlatformId() override { return 34; }
  int GetSubChannelId() override { return 106; }

 private:
  void Start() override;
  std::string Address(Names optionalFields) const;
  void StartAssistant() const;
};

class BexilGamePCSDKHelper final : public AccountServerAdapter {
 public:
  int GetPlatformId() override { return 32; }
  int GetSubChannelId() override { return 105; }

 private:
  void Start() override;
};

}  // namespace kelt
