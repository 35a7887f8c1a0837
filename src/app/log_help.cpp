#include "app/log_help.h"

#include "app/game_config.h"
#include "app/log_source.h"
#include "app/logger.h"
#include "app/util/util.h"
#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/web/web_form.h"
#include "platform/web/web_request.h"
#include "sdk/platform_data.h"
#include "sdk/sdk_helper.h"

namespace kelt {
namespace {

constexpr int kMostParameters = 4;
const std::string kSdkUdid = "sdk_udid";

Ref<LogHelp> _instance;

}  // namespace

const Ref<LogHelp>& LogHelp::instance() { return _instance; }

void LogHelp::OnCreate() {
  // Without a configuration the start has failed already, and has said why.
  if (!GameConfig::instance()) return DestroyImmediate(this);
  channel_id = GameConfig::instance()->platformData().channelId;
  if (_instance) {
    Destroy(this);
  } else {
    _instance = this;
  }
  PickSource();
  channel_id = source().GetChannelId();
  logSign = Util::md5(GameConfig::clientSecret);
  ReadDeviceData();
  Logger::Log(content);
}

BaseLog& LogHelp::source() const {
  if (!logIns) Fail("LogHelp has no log source");
  return *logIns;
}

void LogHelp::PickSource() {
  if (Application::platform() == Platform::Android) {
    logIns = std::make_shared<AndroidLog>();
  } else if (Application::platform() == Platform::Ios) {
    logIns = std::make_shared<IOSLog>();
  } else {
    logIns = std::make_shared<BaseLog>();
    os_name = Application::platform() == Platform::Web ? "webgl" : "windows";
  }
}

// Data that cannot be read throws, and is asked for again by the next upload.
void LogHelp::ReadDeviceData() {
  std::string data = source().GetDeviceInfo();
  if (data.empty()) return;
  const Json device = Json::Parse(data);
  const std::optional<int> group = text::ParseInt(device["group_id"].ToText());
  if (!group) Fail("The device's \"group_id\" is not a number");
  const auto field = [&](std::string_view name) { return device[name].IsNull() ? "" : device[name].ToText(); };
  group_id = *group;
  udid = field("udid");
  device_model = field("device_model");
  os_ver = field("os_ver");
  mac_addr = field("mac_addr");
  os_name = field("os_name");
  content = std::move(data);
  logSign = Util::md5(udid + GameConfig::clientSecret);
}

void LogHelp::SetAppVer(std::optional<std::string> ver) {
  if (ver) app_ver = Application::isEditor() ? "" : std::move(*ver);
}

void LogHelp::SetAppVersionTime(std::string time) { app_ver_time = Application::isEditor() ? "" : std::move(time); }

std::string LogHelp::GetNetworkState() const { return source().GetNetWorkState(); }
std::string LogHelp::GetMacAddress() const { return source().GetMacAddress(); }
void LogHelp::RestartApp(int time) const { source().ReStartApp(time); }

void LogHelp::ActiveGameHttpRequest() { SendLogToServer("activation"); }
void LogHelp::DecodeGameStartHttp() { SendLogToServer("decodeStart"); }
void LogHelp::DecodeGameFinishHttp(int step) { SendLogToServer("decode" + std::to_string(step)); }
void LogHelp::DecodeGameFinishHttpRequest() { SendLogToServer("decodeFinish"); }

void LogHelp::UpdateVersionHttpRequest(int64_t reachUpdateTimeStamp, int updateStatus, int useTime) {
  // Servers expect this spelling.
  SendLogToServer("updata", {{"reach_update_time", std::to_string(reachUpdateTimeStamp)},
                             {"update_status", std::to_string(updateStatus)},
                             {"use_time", std::to_string(useTime)},
                             {"update_time", std::to_string(Util::GetTime() / 1000)}});
}

// Reporting must never get in the way of what is being reported, so nothing is thrown.
void LogHelp::SendLogToServer(const std::string& type, const Values& data) {
  try {
    const std::string host = GameConfig::instance()->platformData().host();
    const bool agreed = SDKHelper::instance() && SDKHelper::instance()->agreePrivary();
    Logger::Log("SendLogToServer {}   GameConfig.instance.platformData.host {}{}", type, host, text::FromBool(agreed));
    if (content.empty()) ReadDeviceData();
    _www = WebRequest::Post(host + "log/log", MakeForm(type, data));
    // The address is never a file, whatever a server has made of the host.
    _www->ForbidLocalFiles();
    StartTask(Send(_www));
  } catch (const Error& error) {
    Logger::LogError("SendLogToServer is Error : {}", error.what());
  }
}

WebForm LogHelp::MakeForm(const std::string& type, const Values& data) {
  if (data.contains(kSdkUdid)) sdk_udid = data.at(kSdkUdid);
  WebForm form;
  form.AddField("type", type);
  form.AddField("sign", logSign);
  form.AddField("network", GetNetworkState());
  form.AddField("platform_tag", GameConfig::instance()->strPlatformId());
  form.AddField("device_model", device_model);
  form.AddField("os_name", os_name);
  form.AddField("os_ver", os_ver);
  form.AddField("mac_addr", mac_addr);
  form.AddField("udid", udid);
  form.AddField("app_ver", app_ver);
  form.AddField("group_id", group_id);
  form.AddField("channel_id", channel_id);
  form.AddField("buildTime", GameConfig::installBuildTime);
  form.AddField(kSdkUdid, sdk_udid);
  int count = 0;
  for (const auto& [name, value] : data) {
    if (name != kSdkUdid && count < kMostParameters) form.AddField(fmt::format("param{}", ++count), value);
  }
  return form;
}

Task LogHelp::Send(std::shared_ptr<WebRequest> request) {
  co_await request->Send();
  if (request->failed()) {
    Logger::Log("POST Error | {}", request->error());
  } else {
    Logger::Log("POST Success | {}", request->text());
  }
  if (_www == request) _www = nullptr;
}

}  // namespace kelt
