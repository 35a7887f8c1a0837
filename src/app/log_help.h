#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/ordered_map.h"
#include "platform/world/component.h"

namespace kelt {

class BaseLog;
class WebForm;
class WebRequest;

/// Posts events, with a signed record of the device, to the edition host's "log/log". Nothing is retried.
class LogHelp final : public Component {
 public:
  using Values = OrderedMap<std::string, std::string>;

  static const Ref<LogHelp>& instance();

  std::shared_ptr<BaseLog> logIns;
  std::string device_model;
  std::string os_ver;
  std::string mac_addr;
  std::string udid;
  std::string sdk_udid;
  std::string app_ver;
  std::string network;
  std::string os_name;
  int group_id = 0;
  std::string app_channel;
  std::string platform_tag;
  /// The device data as JSON; empty until the user has agreed to the privacy terms.
  std::string content;
  std::string logSign;
  std::string app_ver_time;
  int channel_id = 99999;
  /// The newest upload, while it is in flight.
  std::shared_ptr<WebRequest> _www;

  void SetPlatformTag(std::string tag) { platform_tag = std::move(tag); }
  /// In the editor both store the empty text.
  void SetAppVer(std::optional<std::string> ver);
  void SetAppVersionTime(std::string time);

  std::string GetNetworkState() const;
  const std::string& GetDeviceInfo() const { return content; }
  std::string GetMacAddress() const;
  void RestartApp(int time) const;

  void ActiveGameHttpRequest();
  void UpdateVersionHttpRequest(int64_t reachUpdateTimeStamp, int updateStatus, int useTime);
  void DecodeGameStartHttp();
  void DecodeGameFinishHttp(int step);
  void DecodeGameFinishHttpRequest();
  /// The first four values go as "param1" to "param4". One named "sdk_udid" is kept for every later event.
  void SendLogToServer(const std::string& type, const Values& data = {});

 private:
  /// After the driver, which adds the SDK facade.
  int creationOrder() const override { return -100; }
  void OnCreate() override;

  BaseLog& source() const;
  void PickSource();
  void ReadDeviceData();
  WebForm MakeForm(const std::string& type, const Values& data);
  Task Send(std::shared_ptr<WebRequest> request);
};

}  // namespace kelt
