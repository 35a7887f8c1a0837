#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/base/log.h"

// What the PC adapters share in reading a launcher's data and passing it on.

namespace kelt {

class WebRequest;

/// False, with a log line of that kind, when the command line is empty.
bool HasCommandLine(LogKind complaint = LogKind::Warning);

/// Argument 1 is Base64. Some launchers write its characters as "\uxxxx".
enum class PayloadForm { Plain, Escaped };
/// None, with a log line, when there is no argument 1 or it cannot be decoded.
std::optional<std::string> ReadLaunchText(PayloadForm form);
/// The same for a JSON object; null in place of none.
Json ReadLaunchPayload(PayloadForm form);

/// Empty for a missing or null member.
std::string MemberText(const Json& object, std::string_view name);

/// Encodes only what would end a query value. "%" stays, since the launcher may have encoded the value already.
std::string EscapeLaunchValue(std::string_view value);
/// Encodes whatever could add, cut or change a field of a query or link.
std::string EscapeField(std::string_view value);

/// Unsent requests to a channel's service. They give up on a silent server, and never read a local file.
std::shared_ptr<WebRequest> ServiceGet(std::string address);
std::shared_ptr<WebRequest> ServicePost(std::string address, std::string_view body,
                                        std::string_view contentType = "application/x-www-form-urlencoded");

/// To the nearest second.
int64_t RoundedUnixTime();

/// Tells the scripts.
void ReportLogin(bool success);

/// Runs `action`. False, with the failure's message as a warning, when it throws.
bool WarnOnFailure(const std::function<void()>& action);

}  // namespace kelt
