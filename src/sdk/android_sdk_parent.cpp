#include "sdk/android_sdk_parent.h"

#include <cmath>
#include <limits>

#include "assets/asset_const.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/host/android_activity.h"
#include "sdk/mask_secrets.h"
#include "sdk/reconnect_hold.h"
#include "sdk/sdk_helper.h"

namespace kelt {

using std::string;

const std::shared_ptr<JavaObject>& AndroidSDKParent::javaObject() {
  if (!_javaObject) _javaObject = AndroidActivity::Require();
  return _javaObject;
}

void AndroidSDKParent::LogFailure(std::string_view logText, const std::exception& error) {
  Log::Error("{}{}", logText, MaskSecrets(error.what()));
}

string AndroidSDKParent::Label(std::string_view operation, std::string_view details) {
  return fmt::format("AndroidSDKParent.{}() {}e.Message:", operation, details);
}

void AndroidSDKParent::Init(const string& callBackObjectName) {
  Forward("initCallBackQuorl", callBackObjectName, string("OnMessage"));
}

int AndroidSDKParent::GetPlatformId() {
  if (!AssetConst::isUseNewAPI) return -1;
  const auto ask = [&] { return Call<int>("GetPlatformId"); };
  return Guard(Label("GetPlatformId"), ask, -1);
}

int AndroidSDKParent::GetUseSdk() {
  if (!AssetConst::isUseNewAPI) return -1;
  const auto ask = [&] { return Call<int>("GetUseSdk"); };
  return Guard(Label("GetUseSdk"), ask, -1);
}

string AndroidSDKParent::GetHostUrl() {
  return AssetConst::isUseNewAPI ? Try<string>("AndroidSDKParent.GetHostUrl()e.Message:", "GetHostUrl") : "";
}

string AndroidSDKParent::GetWebUrl() { return AssetConst::isUseNewAPI ? Forward<string>("GetWebUrl") : ""; }

string AndroidSDKParent::GetVersionUrl() { return AssetConst::isUseNewAPI ? Forward<string>("GetVersionUrl") : ""; }

bool AndroidSDKParent::GetIsNotShowScreenTimeTip() { return common_fun_int("GetIsNotShowScreenTimeTip", "", "") == 1; }

void AndroidSDKParent::UpdateApp(const string& url) {
  if (isSupportFunc("UpdateApp") == 0) return SDKParent::UpdateApp(url);
  Forward("UpdateApp", url);
}

string AndroidSDKParent::GetAppVersion() {
  if (versionCode.empty()) {
    using Handle = std::shared_ptr<JavaObject>;
    const auto manager = Call<Handle>("getPackageManager");
    const auto package = manager->Call<Handle>("getPackageInfo", Call<string>("getPackageName"), 0);
    versionCode = std::to_string(package->GetField("versionCode").As<int>());
  }
  return versionCode;
}

void AndroidSDKParent::AutoLogin() { Try(Label("AutoLogin"), "login"); }

void AndroidSDKParent::LoginOut() { Try(Label("LoginOut"), "logout"); }

void AndroidSDKParent::ShowAccountCenter() { Try("", "ShowAccountCenter"); }

string AndroidSDKParent::GetSDKToken() { return Forward<string>("GetSDKToken"); }

string AndroidSDKParent::GetUserId() { return Forward<string>("GetUserId"); }

string AndroidSDKParent::GetSdkUserName() { return Try<string>(Label("GetSdkUserName"), "GetUserName"); }

string AndroidSDKParent::GetSdkExtension() { return Forward<string>("GetSdkExtension"); }

void AndroidSDKParent::SubmitExtraData(const string& data, int type) {
  Guard(Label("SubmitExtraData"), [&] { SendCheckedReport(data, type); });
}

void AndroidSDKParent::Mmai(const string& mmaiData) {
  Guard(Label("Mmai"), [&] { SendCheckedOrder(mmaiData); });
}

string AndroidSDKParent::GetSDKVersionCode() { return Forward<string>("GetSDKVersionCode"); }

void AndroidSDKParent::SetChannelVersion(const string& data) { Forward("SetChannelVersion", data); }

int AndroidSDKParent::isSupportFunc(const string& function) { return Forward<int>("isSupportFunc", function); }

int AndroidSDKParent::GetGameId() { return Forward<int>("GetGameId"); }

int AndroidSDKParent::GetSubChannelId() { return Forward<int>("GetSubChannelID"); }

string AndroidSDKParent::GetCurChannelSubName() { return Try<string>("", "GetSubChannelSubName"); }

void AndroidSDKParent::SetPrivaryStatu(bool agreed) { Forward("SetPrivaryStatu", agreed); }

float AndroidSDKParent::GetBatteryLevel() { return Device::batteryLevel() * 100; }

float AndroidSDKParent::GetSignalStrength() {
  if (Application::reachability() == Reachability::NotReachable) return 0;
  if (Application::reachability() == Reachability::LocalNetwork) return static_cast<float>(_netStrength);
  const auto ask = [&] { return Call<float>("GetSignalStrength"); };
  return Guard(Label("GetSignalStrength"), ask, -1.0f);
}

void AndroidSDKParent::OnSignalStrengthsChanged(const string& strength) {
  const std::optional<double> number = text::ParseDouble(strength);
  if (number && std::abs(*number) <= std::numeric_limits<int>::max()) _netStrength = static_cast<int>(*number);
}

string AndroidSDKParent::GetCpuInfo() {
  const auto ask = [&] { return Call<string>("GetCpuInfo"); };
  return Guard("AndroidSDKParent.GetCpuInfo() Failed to read GetCpuInfo: ", ask, "error");
}

string AndroidSDKParent::GetNotchInfoStr() { return Forward<string>("GetNotchInfoStr"); }

void AndroidSDKParent::CopyTextToClipboard(const string& text) {
  Log::Info("AndroidSDKParent.CopyTextToClipboard() str:{}", MaskSecrets(text));
  Forward("CopyTextToClipboard", text);
}

void AndroidSDKParent::SendCheckedReport(const string& data, int type) {
  if (type == SDKHelper::TYPE_CREATE_ROLE || type == SDKHelper::TYPE_ENTER_GAME) Json::Parse(data);
  Call("SubmitExtraData", data, type);
}

void AndroidSDKParent::SendCheckedOrder(const string& mmaiData) {
  HoldReconnectFor([&] {
    Json::Parse(mmaiData);
    Call("Mmai", mmaiData);
  });
}

void AndroidSDKParent::AskToExit() {
  if (Call<int>("isSupportExit") == 1) return Call("exit");
  SDKParent::GetExitPanel();
}

int AndroidSDKParent::ProbeSwitchSupport() {
  const int support = Call<int>("IsSupportSwitchLogin");
  return support != 0 ? support : Call<int>("isSupportFunc", string("logout"));
}

void AndroidSDKParent::ProbeAndSwitch(LogKind kind) {
  for (const string method : {"switchLogin", "logout"}) {
    if (Call<int>("isSupportFunc", method) == 1) return Call(method);
  }
  Log::Write(kind, "SwitchAccount没有对应接口");
  _OnMessage(SDKHelper::MSG_SWITCH_ACCOUNT);
}

}  // namespace kelt
