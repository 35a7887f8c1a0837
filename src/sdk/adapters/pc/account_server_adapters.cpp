#include "sdk/adapters/pc/account_server_adapters.h"

#include "platform/base/error.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/web/http.h"
#include "sdk/adapters/pc/launch_data.h"

namespace kelt {

std::string AccountServerAdapter::GetSdkExtension() { return MemberText(sdkInfo, "dwservId"); }

void AccountServerAdapter::Mmai(const std::string& mmaiData) {
  if (CheckOrder(mmaiData) && confirmed()) ReportLogin(true);
}

bool AccountServerAdapter::ReadPayload() {
  Announce("Start()");
  sdkInfo = ReadLaunchPayload(PayloadForm::Escaped);
  return !sdkInfo.IsNull();
}

std::string AccountServerAdapter::LoginAddress(std::string_view path, Names fields, Names optionalFields) const {
  if (std::string given = text::Trim(MemberText(sdkInfo, "url")); !given.empty()) return given;

  std::string address = ServiceAddress(path) + "?account=" + EscapeLaunchValue(MemberText(sdkInfo, "uid"));
  const auto append = [&](std::string_view name) {
    const std::string value = MemberText(sdkInfo, name);
    address += fmt::format("&{}={}", name, EscapeLaunchValue(name == "sign" ? text::Trim(value) : value));
  };
  for (const std::string_view name : fields) append(name);
  for (const std::string_view name : optionalFields) {
    if (sdkInfo.Has(name)) append(name);
  }
  return address;
}

void AccountServerAdapter::Accept(const Json& reply, const std::string& replyText) {
  sdkInfo.Set("loginInfo", replyText);
  if (reply.Has("token")) sdkInfo.Set("token", reply["token"]);
  if (reply.Has("status") && MemberText(reply, "status") != "200") throw Error(MemberText(reply, "message"));
}

void FarnokGamePCSDKHelper::Start() {
  if (!ReadPayload()) return;
  if (namesAccount()) Confirm(Address({"extra", "client", "loaditems"}));
  StartAssistant();
}

std::string FarnokGamePCSDKHelper::Address(Names optionalFields) const {
  return LoginAddress("/user/dorvashLogin",
                      {"game", "server", "time", "fm", "backurl", "dwservId", "token", "sign", "uid"}, optionalFields);
}

void FarnokGamePCSDKHelper::StartAssistant() const {
  const std::string program = MemberText(sdkInfo, "mcmate");
  if (program.empty()) return;
  const std::string extra = text::Trim(MemberText(sdkInfo, "mcextra"));
  try {
    process::StartDetached({program, {"--mcgame=" + Address({}), "--mcmate=" + program, "--mcextra=" + extra}});
  } catch (const Error& error) {
    Log::Error("{}启动Farnok微端游戏助手{}", program, error.what());
  }
}

void BexilGamePCSDKHelper::Start() {
  if (!ReadPayload() || !namesAccount()) return;
  // The server reads both "tocken" and "token".
  const std::string address = LoginAddress(
      "/user/BexilLogin", {"backurl", "dwservId", "fm", "game", "server", "time", "tocken", "token", "sign", "uid"},
      {"client", "loaditems"});
  Log::Warning(" 请求   {}", WithoutQuery(address));
  Confirm(address);
}

}  // namespace kelt
