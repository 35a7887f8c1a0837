#include "sdk/adapters/pc/launch_payload_adapters.h"

#include "platform/base/application.h"
#include "platform/base/text.h"
#include "sdk/mask_secrets.h"

namespace kelt {
namespace {

// Argument 2 is the launcher's window. Nothing uses it, but a start with a bad one leaves the login to the scripts.
bool WindowArgumentIsSound() {
  const std::vector<std::string>& arguments = Application::arguments();
  if (arguments.size() <= 2 || text::ParseInt(arguments[2])) return true;
  Log::Warning("The launcher's window argument is not a number");
  return false;
}

}  // namespace

void BDravikSDKPCHelper::Start() {
  Announce("Start()");
  sdkInfo = ReadLaunchPayload(PayloadForm::Plain);
  if (!sdkInfo.IsNull()) AutoLogin();
}

std::string BDravikSDKPCHelper::GetMeta(const std::string& key) {
  return key == "PrivacyDefault" ? "" : MemberText(sdkInfo, key);
}

void BDravikSDKPCHelper::AutoLogin() {
  Announce("AutoLogin()");
  ReportLogin(!sdkInfo.IsNull());
}

void BDravikSDKPCHelper::Mmai(const std::string& mmaiData) {
  Log::Info("BDravikSDKPCHelper  Mmai(string mmaiData) : {}", MaskSecrets(mmaiData));
}

void PloskaGamePCSDKHelper::Start() {
  Announce("Start()");
  sdkInfo = ReadLaunchPayload(PayloadForm::Escaped);
  if (!sdkInfo.IsNull() && WindowArgumentIsSound()) AutoLogin();
}

void PloskaGamePCSDKHelper::AutoLogin() {
  Announce("AutoLogin()");
  ReportLogin(!GetSDKToken().empty());
}

void FusionDravikPCSDKHelper::Start() {
  sdkInfo = ReadLaunchPayload(PayloadForm::Escaped);
  if (!sdkInfo.IsNull() && WindowArgumentIsSound()) AutoLogin();
}

int FusionDravikPCSDKHelper::GetSubChannelId() { return text::Contains(GetMeta("platform"), "nurzo") ? 109 : 110; }

void FusionDravikPCSDKHelper::AutoLogin() {
  Log::Warning("SDKParent.AutoLogin()");
  ReportLogin(sdkInfo.Has("uid"));
}

void FusionDravikPCSDKHelper::Mmai(const std::string& mmaiData) {
  Log::Info("FusionDravikSDKPCHelper  Mmai(string mmaiData) : {}", MaskSecrets(mmaiData));
}

void PelgorPCSDKHelper::AutoLogin() {
  Log::Warning("SDKParent.AutoLogin()");
  ReportLogin(sdkToken.has_value());
}

}  // namespace kelt
