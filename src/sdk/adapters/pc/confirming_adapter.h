#pragma once

#include <string>

#include "platform/base/json.h"
#include "sdk/adapters/pc/pc_sdk_parent.h"

namespace kelt {

/// An adapter that has a server confirm the launcher's account. The scripts may ask for the login before or after the
/// reply; either way they get one answer. Until a confirmation has been asked for, a login fails.
class ConfirmingAdapter : public PCSDKParent {
 public:
  void AutoLogin() override;
  std::string GetUserId() override;
  std::string GetMeta(const std::string& key) override { return AccountMeta(sdkInfo, key); }

 protected:
  bool confirmed() const { return state_ == State::Confirmed; }
  void Confirm(std::string address);
  /// Takes what it needs from the reply, and throws the reason when that refuses the login.
  virtual void Accept(const Json& reply, const std::string& replyText) = 0;

  /// The account; null until it has been read.
  Json sdkInfo;
  /// Whether the reply is to be reported when it comes.
  bool waitForLogin = false;

 private:
  enum class State { Refused, Pending, Confirmed };

  Task RequestConfirmation(std::string address);

  State state_ = State::Refused;
};

}  // namespace kelt
