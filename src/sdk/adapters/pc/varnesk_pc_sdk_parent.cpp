#include "sdk/adapters/pc/varnesk_pc_sdk_parent.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/base/application.h"
#include "platform/base/crypto.h"
#include "platform/base/date_time.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/web/web_request.h"
#include "sdk/adapters/pc/launch_data.h"
#include "sdk/mask_secrets.h"
#include "sdk/platform_data.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr int kClosingReport = 30;
constexpr float kClosingReportTimeout = 2;

struct Action {
  int reportType;
  int id;
};
constexpr Action kActions[] = {{0, 2}, {1, 1}, {2, 12}, {3, 11}, {5, 13}, {kClosingReport, 9}};

std::optional<int> PortIn(std::string argument) {
  std::erase_if(argument, [](char c) { return c < '0' || c > '9'; });
  const std::optional<int> port = text::ParseInt(argument);
  return port && *port <= 0xFFFF ? port : std::nullopt;
}

void LogOutcome(const WebRequest& report) {
  Log::Info("Status Code: {}", report.responseCode());
  Log::Write(report.failed() ? LogKind::Error : LogKind::Log,
             MaskSecrets(report.failed() ? report.error() : report.text()));
}

Task SendReport(std::shared_ptr<WebRequest> report) {
  co_await report->Send();
  LogOutcome(*report);
}

}  // namespace

void VarneskPCSDKParent::OnCreate() {
  PCSDKParent::OnCreate();
  const PlatformData& row = edition();
  Openid = row.defaultOpenId;
  Key = row.defaultOpenKey;
  Pfkey = row.defaultPfKey;
  tracking_ = {ServiceAddress("/webgame/report/"), row.channelSignKey, row.reportUserIp, row.reportServerIp};
}

void VarneskPCSDKParent::Start() {
  if (!HasCommandLine()) return;
  for (const std::string& argument : std::span(Application::arguments()).subspan(1)) {
    if (!ReadArgument(argument)) return Log::Warning("The launcher's port argument names no port");
  }
  if (Port == 0 || Openid.empty()) Log::Warning("未检查到openid和端口号! 请检查游戏是否配置了websocket启动");
  WarnOnFailure([&] { Connect(); });
}

bool VarneskPCSDKParent::ReadArgument(const std::string& argument) {
  const size_t equals = argument.find('=');
  const std::string name = argument.substr(0, equals);
  if (text::Contains(name, "port")) {
    const std::optional<int> port = PortIn(argument);
    if (!port) return false;
    Port = *port;
    Log::Warning("解析到port={}", Port);
    return true;
  }

  // What stands before the known name stays in the value: "openid=7" gives "open7".
  const auto take = [&](std::string_view known, std::string& field) {
    if (equals == argument.npos || !name.ends_with(known)) return false;
    field = name.substr(0, name.size() - known.size()) + argument.substr(equals + 1);
    return true;
  };
  if (take("id", Openid)) {
    Log::Warning("解析到Openid={}", Openid);
  } else if (!take("pfkey", Pfkey)) {
    take("key", Key);
  }
  return true;
}

void VarneskPCSDKParent::Connect() {
  WebSocket::Handlers handlers = {
      .received = [](ByteSpan message, bool /*isText*/) { Log::Warning("{}", MaskSecrets(AsText(message))); },
      .failed = [](const std::string& error) { Log::Warning("{}", error); },
      .closed = [](int code) { Log::Warning("The connection to the channel's client has closed ({})", code); },
  };
  const std::string address = fmt::format("ws://127.0.0.1:{}/websocket/{}", Port, EscapeLaunchValue(Openid));
  ws = std::make_unique<WebSocket>(address, std::move(handlers));
}

void VarneskPCSDKParent::OnDestroy() {
  // No frame follows that could carry the report out.
  const auto report = MakeReport(kClosingReport);
  report->SetTimeout(kClosingReportTimeout);
  report->Wait();
  LogOutcome(*report);
  SendMessageToKravit(R"({"cmd":"game_exit"})");
  ws.reset();
}

std::string VarneskPCSDKParent::GetMeta(const std::string& key) {
  const std::string& ofServer = VersionMgr::instance().serverPrivacyDefault;
  return PrivacyMeta(key, ofServer.empty() ? "yes" : ofServer).value_or("");
}

void VarneskPCSDKParent::AutoLogin() {
  Log::Warning("SDKParent.AutoLogin()");
  ReportLogin(!Openid.empty() && !Key.empty());
}

void VarneskPCSDKParent::SwitchAccount() { Application::Quit(); }

void VarneskPCSDKParent::Mmai(const std::string& mmaiData) {
  WarnOnFailure([&] {
    const Json order = Json::Parse(mmaiData);
    const Json purchase = Json::Object({
        {"action", "buy"},
        {"appid", std::to_string(appID)},
        {"goodstokenurl", text::FormEncode(order.At("callbackUrl").ToText())},
        {"openid", Openid},
        {"openkey", Key},
        // The scripts' orders spell it so.
        {"sandbox", order.At("sanbox").ToText()},
    });
    SendMessageToKravit(Json::Object({{"cmd", "pay"}, {"param", purchase.Dump()}}).Dump());
  });
}

std::string VarneskPCSDKParent::reqCommonMsg(const std::string& message) {
  SendMessageToKravit(message);
  return {};
}

void VarneskPCSDKParent::SendMessageToKravit(const std::string& message) {
  WarnOnFailure([&] {
    if (!ws) Fail("There is no connection to the channel's client");
    ws->SendText(message);
  });
}

void VarneskPCSDKParent::SubmitExtraData(const std::string& /*data*/, int type) {
  if (auto report = MakeReport(type)) StartTask(SendReport(std::move(report)));
}

std::shared_ptr<WebRequest> VarneskPCSDKParent::MakeReport(int type) const {
  const auto action = std::ranges::find(kActions, type, &Action::reportType);
  if (action == std::end(kActions)) return nullptr;

  const std::string timestamp = std::to_string(RoundedUnixTime());
  const Json title = Json::Object(
      {{"app_id", std::to_string(appID)}, {"seq_id", crypto::Md5Hex(timestamp)}, {"timestamp", timestamp}});
  const std::string fields = fmt::format(
      "dtEventTime={}&iversion=1.0.0&appid={}&userip={}&svrip={}&action_time={}&domain=10&optype=5&actionid={}"
      "&opopenid={}",
      DateTime::Now().ToText(), appID, tracking_.userIp, tracking_.serverIp, timestamp, action->id, Openid);
  const Json event = Json::Object({{"log_name", "log_common"}, {"log_fields", fields}});
  const std::string body = Json::Object({{"title", title}, {"data", Json::List({event})}}).Dump();

  const auto report = ServicePost(tracking_.address, body, "application/json");
  report->SetRequestHeader("signature", crypto::Md5Hex(body + tracking_.secret));
  report->SetRequestHeader("version", "1.0");
  return report;
}

}  // namespace kelt
