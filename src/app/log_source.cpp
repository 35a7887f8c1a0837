#include "app/log_source.h"

#include "app/game_config.h"
#include "app/log_help.h"
#include "platform/base/device.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/host/android_activity.h"
#include "sdk/platform_data.h"
#include "sdk/sdk_helper.h"

namespace kelt {
namespace {

bool UserAgreed() { return SDKHelper::instance() && SDKHelper::instance()->agreePrivary(); }

}  // namespace

std::string BaseLog::GetNetWorkState() { return "wifi"; }

std::string BaseLog::GetDeviceInfo() {
  if (!UserAgreed()) return {};
  const DeviceFacts device = Device::facts();
  // Servers expect this group and this version from everything but Android.
  return Json::Object({{"group_id", 3},
                       {"device_model", device.model},
                       {"mac_addr", GetMacAddress()},
                       {"udid", device.uniqueIdentifier},
                       {"os_name", device.operatingSystem},
                       {"os_ver", "4.3"}})
      .Dump();
}

int BaseLog::GetChannelId() { return LogHelp::instance()->channel_id; }

std::string BaseLog::GetMacAddress() {
  if (!UserAgreed()) return {};
  for (const NetworkInterface& network : Device::networkInterfaces()) {
    Logger::Log(network.name);
    if (network.name == "en0" || !network.physicalAddress.empty()) return network.physicalAddress;
  }
  return {};
}

AndroidLog::AndroidLog() {
  Log::Write(LogKind::Log, AndroidActivity::current() ? "currentActivity" : "get static object fail ***");
}

std::string AndroidLog::GetNetWorkState() {
  return AndroidActivity::current() ? AndroidActivity::Call<std::string>("GetNetworkState") : "";
}

std::string AndroidLog::GetDeviceInfo() {
  return AndroidActivity::current() && UserAgreed() ? AndroidActivity::Call<std::string>("GetDevicesInfo") : "";
}

int AndroidLog::GetChannelId() {
  const PlatformId family = GameConfig::instance()->platformData().platformId;
  const bool hasSubChannels = family == PlatformId::pomrek || family == PlatformId::pomrek_and;
  if (!hasSubChannels || !SDKHelper::instance()) return BaseLog::GetChannelId();
  const int id = SDKHelper::instance()->GetSubChannelId();
  Logger::Log("channelId: {}", id);
  return id;
}

void AndroidLog::ReStartApp(int time) { AndroidActivity::Call("doRestart", time); }

}  // namespace kelt
