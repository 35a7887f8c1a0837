#include "sdk/adapters/pc/norvex_pc_sdk_helper.h"

#include <cstdio>
#include <utility>

#include "platform/base/application.h"
#include "platform/base/crypto.h"
#include "platform/base/date_time.h"
#include "platform/base/error.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "sdk/adapters/pc/launch_data.h"
#include "sdk/platform_data.h"

namespace kelt {
namespace {

constexpr std::string_view kProtocolVersion = "1.01";

int WholeNumber(const Json& order, std::string_view name) {
  const std::optional<int> number = text::ParseInt(order.At(name).ToText());
  if (!number) Fail("The order's \"{}\" is not a whole number", name);
  return *number;
}

}  // namespace

void NorvexNorvexKrGamePCSDKHelper::Start() {
  Announce("Start()");
  if (!HasCommandLine(LogKind::Error)) return;
  const std::vector<std::string>& arguments = Application::arguments();
  const std::string token = arguments.size() > 1 ? text::Trim(arguments[1]) : "";
  sdkInfo.Set("token", token);
  if (token.empty()) return;

  const int64_t time = DateTime::UnixSeconds();
  const std::string sign =
      crypto::Md5Hex(fmt::format("{}{}{}{}{}", gid, token, kProtocolVersion, time, edition().channelSignKey));
  // This channel's reply is reported whether or not the scripts have asked.
  waitForLogin = true;
  Confirm(fmt::format("{}?gid={}&time={}&sign={}&token={}&v={}", ServiceAddress("/outapi/game_get_login"), gid, time,
                      sign, EscapeLaunchValue(token), kProtocolVersion));
}

void NorvexNorvexKrGamePCSDKHelper::Accept(const Json& reply, const std::string& /*replyText*/) {
  const std::optional<Json> verdict = Json::TryParse(MemberText(reply, "data"));
  if (!verdict) Fail("The login reply's \"data\" is not JSON");
  if (MemberText(*verdict, "cod") != "1") throw Error(MemberText(*verdict, "msg"));
  const Json& account = (*verdict)["data"];
  for (const auto& [from, to] : {std::pair{"token", "m_token"}, {"uid", "uid"}, {"server_id", "server_id"}}) {
    if (account.Has(from)) sdkInfo.Set(to, account[from]);
  }
}

std::string NorvexNorvexKrGamePCSDKHelper::GetSDKToken() { return MemberText(sdkInfo, "m_token"); }

std::string NorvexNorvexKrGamePCSDKHelper::GetMeta(const std::string& key) {
  if (key == "gid") return std::to_string(gid);
  if (key == "loginKey") return edition().channelSignKey;
  if (key == "exe") return edition().boxExe;
  return ConfirmingAdapter::GetMeta(key);
}

void NorvexNorvexKrGamePCSDKHelper::Mmai(const std::string& mmaiData) {
  WarnOnFailure([&] { StartProcessWithShellExecute(edition().boxExe, PayLink(Json::Parse(mmaiData))); });
}

std::string NorvexNorvexKrGamePCSDKHelper::PayLink(const Json& order) {
  const std::string user = GetUserId();
  const std::string item = order.At("itemId").ToText();
  const std::string role = order.At("roleId").ToText();
  const int server = WholeNumber(order, "serverId");
  const int price = WholeNumber(order, "price");
  const int64_t time = DateTime::UnixSeconds();
  const std::string sign =
      crypto::Md5Hex(fmt::format("{}{}{}{}{}{}{}", user, server, price, item, role, time, edition().channelSignKey));
  return fmt::format("zpay://uid={}&gid={}&sid={}&pid={}&pname={}&rid={}&rname={}&money={}&mutil=1&time={}&sign={}",
                     EscapeField(user), gid, server, EscapeField(item), EscapeField(order.At("itemName").ToText()),
                     EscapeField(role), EscapeField(order.At("roleName").ToText()), price, time, sign);
}

void NorvexNorvexKrGamePCSDKHelper::common_fun_void(const std::string& method, const std::string& /*text1*/,
                                                    const std::string& text2) {
  if (method == "StartProcessWithShellExecute") StartProcessWithShellExecute(edition().boxExe, text2);
}

void NorvexNorvexKrGamePCSDKHelper::StartProcessWithShellExecute(const std::string& exePath,
                                                                 const std::string& argument) {
  try {
    process::StartDetached({exePath, {argument}});
  } catch (const Error& error) {
    std::printf("An error occurred: %s\n", error.what());
  }
}

}  // namespace kelt
