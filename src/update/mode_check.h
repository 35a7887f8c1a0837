#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "update/update_enums.h"

namespace kelt {

// The two records of the server mode check, before encoding. See docs/protocols/update.md.

struct ModeRequest {
  int subChannelId = 0;
  std::string version;
  /// The build time, followed by the app version.
  std::string build;
  std::string timeZone;

  /// With fresh random letters around every key and value.
  std::string ToText() const;
};

/// The local time zone as the request names it: "UTC+08:00", whatever the season.
std::string TimeZoneName();

/// What the server did not mention stays none.
struct ModeReply {
  std::optional<DeliverServerEnum> mode;
  std::optional<std::string> updateUrl;
  std::optional<std::string> hostUrl;
  std::optional<std::string> appUrl;
  /// "yes" or "no".
  std::optional<std::string> privacyDefault;

  /// Throws for a malformed record.
  static ModeReply Parse(std::string_view text);
};

}  // namespace kelt
