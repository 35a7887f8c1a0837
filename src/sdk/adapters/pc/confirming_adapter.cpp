#include "sdk/adapters/pc/confirming_adapter.h"

#include <utility>

#include "platform/base/error.h"
#include "platform/web/web_request.h"
#include "sdk/adapters/pc/launch_data.h"
#include "sdk/mask_secrets.h"

namespace kelt {

void ConfirmingAdapter::AutoLogin() {
  Announce("AutoLogin()");
  waitForLogin = state_ == State::Pending;
  if (!waitForLogin) ReportLogin(confirmed());
}

std::string ConfirmingAdapter::GetUserId() { return MemberText(sdkInfo, "uid"); }

void ConfirmingAdapter::Confirm(std::string address) {
  state_ = State::Pending;
  StartTask(RequestConfirmation(std::move(address)));
}

Task ConfirmingAdapter::RequestConfirmation(std::string address) {
  const auto request = ServicePost(address, "POST");
  co_await request->Send();
  try {
    if (request->failed()) throw Error(request->error());
    const std::optional<Json> reply = Json::TryParse(request->text());
    if (!reply || !reply->IsObject()) Fail("The login reply is not a JSON object");
    Accept(*reply, request->text());
    state_ = State::Confirmed;
  } catch (const Error& refusal) {
    Log::Error("{}", MaskSecrets(refusal.what()));
    state_ = State::Refused;
  }
  if (waitForLogin) AutoLogin();
}

}  // namespace kelt
