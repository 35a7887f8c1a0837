#include "sdk/adapters/pc/kormel_pc_sdk_helper.h"

#include <span>

#include "app/logger.h"
#include "platform/base/application.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/host/launcher_library.h"
#include "platform/web/web_request.h"
#include "sdk/adapters/pc/launch_data.h"
#include "sdk/mask_secrets.h"

namespace kelt {
namespace {

constexpr int kLoginTries = 3;

// A window that is only brought forward may stay behind the launcher's.
void Raise(WindowHandle window) {
  WindowManager& windows = WindowManager::instance();
  windows.SetTopmost(window, true);
  windows.SetTopmost(window, false);
  windows.BringToFront(window);
}

}  // namespace

void KormelPCSDKHelper::Start() {
  if (!HasCommandLine()) return;
  StartTask(LogIn(ServiceAddress("/client/quarv-token-login?gkey=hulvan&") + ReadOptions()));
  Raise(GetProcessWnd());
}

std::string KormelPCSDKHelper::ReadOptions() {
  std::vector<std::string> fields;
  for (const std::string& argument : std::span(Application::arguments()).subspan(1)) {
    const std::string option = text::TrimStart(argument, "-");
    if (option.empty()) continue;
    fields.push_back(EscapeLaunchValue(option));
    const size_t equals = option.find('=');
    if (equals != option.npos && text::Contains(option.substr(0, equals), "source")) source = option.substr(equals + 1);
  }
  return text::Join(fields, "&");
}

// Not through the driver's requests, which log the reply: it holds the account's sign.
Task KormelPCSDKHelper::LogIn(std::string address) {
  for (int tries = 0; tries < kLoginTries; ++tries) {
    const auto request = ServiceGet(address);
    co_await request->Send();
    Logger::Log("KormelPCSDKHelper.LogIn() url: {}  error: {}", WithoutQuery(address), MaskSecrets(request->error()));
    if (request->failed()) continue;
    const Json reply = Json::TryParse(request->text()).value_or(Json());
    if (MemberText(reply, "status") == "200") sdkInfo = reply["data"];
    co_return;
  }
}

void KormelPCSDKHelper::OnDestroy() {
  process::StartDetached({LauncherFilePath("hulvan_main.exe"), {R"({"type":1})"}});
}

std::string KormelPCSDKHelper::GetUserId() { return MemberText(sdkInfo, "uid"); }

std::string KormelPCSDKHelper::GetSdkExtension() { return MemberText(sdkInfo, "server_id"); }

std::string KormelPCSDKHelper::GetMeta(const std::string& key) {
  if (key == "source") return source;
  return PrivacyMeta(key, "").value_or(MemberText(sdkInfo, key == "sdk_sign" ? "sign" : key));
}

void KormelPCSDKHelper::AutoLogin() { ReportLogin(!sdkInfo.IsNull()); }

void KormelPCSDKHelper::Mmai(const std::string& mmaiData) {
  if (CheckOrder(mmaiData) && !sdkInfo.IsNull()) ReportLogin(true);
}

}  // namespace kelt
