#include "app/log_help.h"
#include "app/log_source.h"
#include "app/logger.h"
#include "app/util/convert.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/web/web_request.h"

namespace kelt {
namespace {

using Level = Logger::LogLevel;

text::Argument FormatArgument(const reflect::Value& value) {
  if (const auto* integer = value.If<int64_t>()) return *integer;
  if (const auto* number = value.If<double>()) return *number;
  return value.ToText();
}

// A message alone is written as it stands; with arguments it is a pattern such as "{0} of {1}".
template <Level needed>
void WriteForScript(const reflect::Value& message, reflect::Rest args) {
  if (!Logger::Passes(needed)) return;
  std::vector<text::Argument> arguments;
  for (const reflect::Value& value : convert::ToArray(std::move(args))) arguments.push_back(FormatArgument(value));
  Logger::Write(needed, arguments.empty() ? message.ToText() : text::Format(message.ToText(), arguments));
}

void DescribeLogger(reflect::Registry& types) {
  types.Enum<Level>("Logger.LogLevel", {{"OFF", Level::OFF},
                                        {"FATAL", Level::FATAL},
                                        {"ERROR", Level::ERROR},
                                        {"INFO", Level::INFO},
                                        {"DEBUG", Level::DEBUG}});
  types.Class<Logger, Component>("Logger")
      .Field("level", &Logger::level)
      .Constant("log_prefix", Logger::log_prefix)
      .Constant("log_dateStr", Logger::log_dateStr)
      .Property("isDebugBuild", &Logger::isDebugBuild)
      .Property("useTime", &Logger::useTime)
      .Method("LogFatal", &WriteForScript<Level::FATAL>)
      .Method("LogError", &WriteForScript<Level::ERROR>)
      .Method("LogWarning", &WriteForScript<Level::INFO>)
      .Method("Log", &WriteForScript<Level::DEBUG>)
      .Method("getTimestamp", &Logger::getTimestamp)
      .Method("InitLog", &Logger::InitLog)
      .Method("SetTimeGap", &Logger::SetTimeGap)
      .Method("GetTimes", &Logger::GetTimes)
      .Method("TimesShow", &Logger::TimesShow)
      .Method("Watch", &Logger::Watch);
}

void DescribeLogHelp(reflect::Registry& types) {
  types.Class<BaseLog>("BaseLog")
      .Method("GetNetWorkState", &BaseLog::GetNetWorkState)
      .Method("GetDeviceInfo", &BaseLog::GetDeviceInfo)
      .Method("GetChannelId", &BaseLog::GetChannelId)
      .Method("ReStartApp", &BaseLog::ReStartApp)
      .Method("GetMacAddress", &BaseLog::GetMacAddress);
  types.Class<LogHelp, Component>("LogHelp")
      .Property("instance", &LogHelp::instance)
      .Field("logIns", &LogHelp::logIns)
      .Field("device_model", &LogHelp::device_model)
      .Field("os_ver", &LogHelp::os_ver)
      .Field("mac_addr", &LogHelp::mac_addr)
      .Field("udid", &LogHelp::udid)
      .Field("sdk_udid", &LogHelp::sdk_udid)
      .Field("app_ver", &LogHelp::app_ver)
      .Field("network", &LogHelp::network)
      .Field("os_name", &LogHelp::os_name)
      .Field("group_id", &LogHelp::group_id)
      .Field("app_channel", &LogHelp::app_channel)
      .Field("platform_tag", &LogHelp::platform_tag)
      .Field("content", &LogHelp::content)
      .Field("logSign", &LogHelp::logSign)
      .Field("app_ver_time", &LogHelp::app_ver_time)
      .Field("channel_id", &LogHelp::channel_id)
      .Field("_www", &LogHelp::_www)
      .Method("SetPlatformTag", &LogHelp::SetPlatformTag)
      .Method("SetAppVer", &LogHelp::SetAppVer)
      .Method("SetAppVersionTime", &LogHelp::SetAppVersionTime)
      .Method("GetNetworkState", &LogHelp::GetNetworkState)
      .Method("GetDeviceInfo", &LogHelp::GetDeviceInfo)
      .Method("GetMacAddress", &LogHelp::GetMacAddress)
      .Method("RestartApp", &LogHelp::RestartApp)
      .Method("ActiveGameHttpRequest", &LogHelp::ActiveGameHttpRequest)
      .Method("UpdateVersionHttpRequest", &LogHelp::UpdateVersionHttpRequest)
      .Method("DecodeGameStartHttp", &LogHelp::DecodeGameStartHttp)
      .Method("DecodeGameFinishHttp", &LogHelp::DecodeGameFinishHttp)
      .Method("DecodeGameFinishHttpRequest", &LogHelp::DecodeGameFinishHttpRequest)
      .Method("SendLogToServer", [](LogHelp& self, const std::string& type, std::optional<LogHelp::Values> data) {
        self.SendLogToServer(type, data.value_or(LogHelp::Values{}));
      });
}

}  // namespace

void DescribeLogging(reflect::Registry& types) {
  DescribeLogger(types);
  DescribeLogHelp(types);
}

}  // namespace kelt
