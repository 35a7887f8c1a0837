#include "update/mode_check.h"

#include <cstdlib>

#include "platform/base/date_time.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr size_t kReplyPadding = 5;

std::string Wrapped(const std::string& token) {
  return VersionMgr::GetRandomString(4) + token + VersionMgr::GetRandomString(5);
}

std::string_view AfterPadding(std::string_view text, size_t atLeast) {
  if (text.size() < kReplyPadding + atLeast) Fail("\"{}\" is too short", text);
  return text.substr(kReplyPadding);
}

int DigitOf(const Json& value) {
  const char digit = AfterPadding(value.AsString(), 1)[0];
  if (digit < '0' || digit > '9') Fail("\"{}\" holds no digit", value.AsString());
  return digit - '0';
}

// The server may move the client to other web addresses, never to a file of the device's own.
std::optional<std::string> AddressOf(const Json& value) {
  const std::string_view padded = AfterPadding(value.AsString(), 0);
  std::string address(padded.substr(0, padded.size() - std::min(padded.size(), kReplyPadding)));
  const std::string scheme = text::ToLower(address.substr(0, address.find(':') + 1));
  if (scheme == "http:" || scheme == "https:") return address;
  Log::Warning("The server's address \"{}\" is not a web address, and is passed over", address);
  return std::nullopt;
}

}  // namespace

std::string ModeRequest::ToText() const {
  // Servers expect the values as they are, unescaped.
  return fmt::format(R"({{"{}":"{}","{}":"{}","{}":"{}","{}":"{}"}})",                        //
                     Wrapped("ssub_channelId"), Wrapped("i" + std::to_string(subChannelId)),  //
                     Wrapped("st"), Wrapped('s' + version),                                   //
                     Wrapped("sbt"), Wrapped('s' + build),                                    //
                     Wrapped("ttm"), Wrapped('s' + timeZone));
}

std::string TimeZoneName() {
  const DateTime now = DateTime::Now();
  const int minutes = now.utcOffsetSeconds / 60 - (now.daylightSaving ? 60 : 0);
  if (minutes == 0) return "UTC";
  return fmt::format("UTC{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
}

ModeReply ModeReply::Parse(std::string_view text) {
  ModeReply reply;
  const Json record = Json::Parse(text);
  for (const auto& [paddedKey, value] : record.AsObject()) {
    const std::string_view key = AfterPadding(paddedKey, 1);
    if (key.starts_with('s')) {
      const int mode = DigitOf(value);
      reply.mode = mode <= 1 ? static_cast<DeliverServerEnum>(mode) : DeliverServerEnum::UnInit;
    } else if (key.starts_with("url")) {
      reply.updateUrl = AddressOf(value);
    } else if (key.starts_with("PrivacyDefault")) {
      if (const int digit = DigitOf(value); digit <= 1) reply.privacyDefault = digit == 1 ? "yes" : "no";
    } else if (key.starts_with("host_url")) {
      reply.hostUrl = AddressOf(value);
    } else if (key.starts_with("app_url")) {
      reply.appUrl = AddressOf(value);
    }
  }
  return reply;
}

}  // namespace kelt
