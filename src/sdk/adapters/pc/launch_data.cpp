#include "sdk/adapters/pc/launch_data.h"

#include "app/util/util.h"
#include "platform/base/application.h"
#include "platform/base/crypto.h"
#include "platform/base/date_time.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/web/web_request.h"
#include "sdk/mask_secrets.h"
#include "sdk/sdk_helper.h"

namespace kelt {
namespace {

constexpr float kServiceTimeout = 60;

// Blanks and control characters are always encoded.
std::string Escape(std::string_view value, std::string_view reserved) {
  std::string escaped;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F || text::Contains(reserved, c)) {
      escaped += fmt::format("%{:02X}", byte);
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::shared_ptr<WebRequest> Limit(std::shared_ptr<WebRequest> request) {
  request->SetTimeout(kServiceTimeout);
  request->ForbidLocalFiles();
  return request;
}

}  // namespace

bool HasCommandLine(LogKind complaint) {
  if (!Application::commandLine().empty()) return true;
  Log::Write(complaint, "启动命令行参数为空! 请检查测试环境");
  return false;
}

std::optional<std::string> ReadLaunchText(PayloadForm form) {
  if (!HasCommandLine()) return std::nullopt;
  const std::vector<std::string>& arguments = Application::arguments();
  if (arguments.size() < 2) {
    Log::Error("The launcher passed no payload");
    return std::nullopt;
  }
  try {
    const std::string base64 = form == PayloadForm::Escaped ? Util::UnicodeDecode(arguments[1]) : arguments[1];
    return std::string(AsText(crypto::FromBase64(base64)));
  } catch (const Error&) {
    Log::Error("The launcher's payload is not Base64");
    return std::nullopt;
  }
}

Json ReadLaunchPayload(PayloadForm form) {
  const std::optional<std::string> text = ReadLaunchText(form);
  if (!text) return {};
  const std::optional<Json> payload = Json::TryParse(text::Trim(*text));
  if (payload && payload->IsObject()) return *payload;
  Log::Error("The launcher's payload is not a JSON object");
  return {};
}

std::string MemberText(const Json& object, std::string_view name) {
  return object[name].IsNull() ? "" : object[name].ToText();
}

std::string EscapeLaunchValue(std::string_view value) { return Escape(value, "&#"); }

std::string EscapeField(std::string_view value) { return Escape(value, "&#=%+\""); }

std::shared_ptr<WebRequest> ServiceGet(std::string address) { return Limit(WebRequest::Get(std::move(address))); }

std::shared_ptr<WebRequest> ServicePost(std::string address, std::string_view body, std::string_view contentType) {
  return Limit(WebRequest::Post(std::move(address), ToBytes(body), contentType));
}

int64_t RoundedUnixTime() { return (DateTime::UnixMilliseconds() + 500) / 1000; }

void ReportLogin(bool success) { success ? SDKHelper::instance()->LoginSuccess() : SDKHelper::instance()->LoginFail(); }

bool WarnOnFailure(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    Log::Warning("{}", MaskSecrets(error.what()));
    return false;
  }
}

}  // namespace kelt
