/*
 * Forwards the game's requests to one edition adapter and runs the stored script actions when the
 * channel answers. OnCreate builds that adapter, and the other methods call it without a check, so
 * it has to come first. A request that takes an action stores it before it calls the adapter,
 * because the base adapter answers inside the call itself. Answers come back through the login,
 * purchase and switch methods at the end, which run whatever action is stored at that moment.
 */
#include "sdk/sdk_helper.h"

#include <utility>

#include "app/engine.h"
#include "app/game_config.h"
#include "app/log_help.h"
#include "app/logger.h"
#include "app/lua/lua_client_vorn.h"
#include "app/timer.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "net/abstract_tcp_client.h"
#include "net/msg_pack_serialize_help.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/gui/input/input.h"
#include "platform/reflect/function.h"
#include "platform/world/scene_object.h"
#include "sdk/android_sdk_parent.h"
#include "sdk/mask_secrets.h"
#include "sdk/platform_data.h"
#include "sdk/reconnect_hold.h"
#include "sdk/run_action.h"
#include "sdk/sdk_factory.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

constexpr int kLogoutCommand = 263;
constexpr const char* kBluetoothPermission = "android.permission.BLUETOOTH_CONNECT";

void MoveCacheToWritableRoot() {
  const std::optional<std::string> root = AndroidSDKParent::persistentDataPath();
  if (!root) return Log::Error("SDKHelper: there is no writable folder for the download cache");
  AssetConst::localCacheURI = *root + "/assets/";
  AssetConst::www_localCacheURI = "file://" + AssetConst::localCacheURI;
}

}  // namespace

void SDKHelper::OnCreate() {
  // A second component removes itself before it creates an adapter, so the first one keeps its
  // state. Start compares again, so a duplicate gets no timer either.
  if (_instance) return Destroy(this);
  // Set before the adapter is created, because the adapter's Init runs during creation and its
  // messages travel through instance().
  _instance = this;
  owner().KeepAcrossScenes();
  _sdkParent = SDKFactory::CreateSDKHelp(GameConfig::instance()->platformTag, &owner());

  const int family = _sdkParent->GetPlatformId();
  Logger::Log("SDKHelper:GetPlatformId() p:{}", family);
  if (family != -1) GameConfig::instance()->platformData().platformId = static_cast<PlatformId>(family);
  if (Application::persistentDataPath().empty()) MoveCacheToWritableRoot();
}

void SDKHelper::Start() {
  if (_instance != this || Application::platform() != Platform::Android) return;
  _timer = std::make_shared<Timer>(0, 0);
  _timer->timerHandler = Bind(this, [](SDKHelper& self, float /*deltaTime*/) { self.OnTimeUpdate(); });
}

void SDKHelper::OnDestroy() { _timer.reset(); }

// Once Lua is up, the scripts decide what Escape closes. Before that the adapter answers, and with
// the base adapter a second press closes the exit panel again.
void SDKHelper::OnTimeUpdate() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  if (LuaClient::instance()) {
    LuaClientVorn::CallLuaFunction("PanelManager.ReturnPanel");
  } else {
    GetExitPanel();
  }
}

// An empty "PrivacyDefault", which is what the base adapter returns, counts as consent not needed,
// just like "yes". Otherwise the stored key carries the build time: with "1234" it is
// "agreePrivacy1234", so consent stored under another build time does not count.
bool SDKHelper::agreePrivary() {
  const std::string byDefault = GetMeta("PrivacyDefault");
  if (byDefault.empty() || byDefault == "yes") return true;
  const std::string buildTime = LogHelp::instance() ? LogHelp::instance()->app_ver_time : "";
  return Util::HasKey("agreePrivacy" + buildTime) || _agreePrivary;
}

// Unlike SetAgreePrivary, this also tells the adapter. Neither writes the stored key that
// agreePrivary looks up.
void SDKHelper::SetPrivaryStatu(bool agreed) {
  _agreePrivary = agreed;
  _sdkParent->SetPrivaryStatu(agreed);
}

void SDKHelper::SetLoginHandler(Action loginSuccess, Action loginFail) {
  _msgLoginSuccess = std::move(loginSuccess);
  _msgLoginFail = std::move(loginFail);
}

void SDKHelper::SetLoginCancel(Action loginCancel) { _msgLoginCancel = std::move(loginCancel); }

void SDKHelper::SetComMsgToLuaCallBack(TextAction callBack) { _comMsgToLuaCB = std::move(callBack); }

void SDKHelper::SetSdkMmaiCallBack(TextAction onSuccess, TextAction onFailure) {
  _sdkParent->SetSdkMmaiCallBack(std::move(onSuccess), std::move(onFailure));
}

void SDKHelper::Mmai(const std::string& mmaiData, Action onSuccess, TextAction onFailure) {
  Logger::Log("SDKHelper:Mmai() mmaiData:{}", MaskSecrets(mmaiData));
  _mmaiSuccess = std::move(onSuccess);
  _mmaiFail = std::move(onFailure);
  // OnMessage ends the hold when a purchase result arrives. An adapter that never answers would
  // leave it in place, so the next line releases it at once.
  HoldReconnectFor([&] { _sdkParent->Mmai(mmaiData); });
  if (!_sdkParent->AnswersPurchases()) ReleaseReconnectHold();
}

void SDKHelper::SwitchLogin(Action action) {
  Logger::Log("SDKHelper:SwitchLogin()");
  _switchAccount = std::move(action);
  _sdkParent->SwitchAccount();
}

void SDKHelper::CallAD(TextAction action) {
  _adCallBack = std::move(action);
  // The base adapter runs the new action before this returns. The action stays stored afterwards,
  // unlike the one for an account switch.
  _sdkParent->CallAD();
}

void SDKHelper::LoginOut() {
  Logger::Log("SDKHelper.LoginOut()");
  // If the channel replies with "loginOut", the reply ends in _SwitchAccount, the same path as an
  // account switch.
  _sdkParent->LoginOut();
}

void SDKHelper::DoExit() {
  Logger::Log("SDKHelper.DoExit()");
  _sdkParent->DoExit();
}

int SDKHelper::GetDeliverState() { return static_cast<int>(VersionMgr::instance().GetDeliverState()); }

std::optional<std::string> SDKHelper::GetCallStringMethodResult(const std::string& className,
                                                                const std::string& methodName,
                                                                const std::string& json) {
  // Text that does not parse becomes an empty Json and fails the test below. So does the base
  // adapter's answer, which has no "exits" key.
  const Json answer = Json::TryParse(CallStringMethod(className, methodName, json)).value_or(Json());
  if (answer["exits"].ToText() != "true" || answer["result"].IsNull()) return std::nullopt;
  return answer["result"].ToText();
}

void SDKHelper::LoginSuccess() {
  Logger::Log("SDKHelper:LoginSuccess()");
  // The script's action comes first, so the permission prompt does not hold up the login.
  RunAction(_msgLoginSuccess);
  if (!Device::HasPermission(kBluetoothPermission)) Device::RequestPermission(kBluetoothPermission);
}

void SDKHelper::LoginFail() {
  const bool missing = !reflect::IsLive(_msgLoginFail);
  Logger::Log("SDKHelper.LoginFail() 1 _msgLoginFail is null:{}", text::FromBool(missing));
  if (missing) return;
  Logger::Log("SDKHelper.LoginFail() 2");
  RunAction(_msgLoginFail);
}

void SDKHelper::LoginCancel() {
  Logger::Log("SDKHelper.LoginCancel()");
  RunAction(_msgLoginCancel);
}

// Only the adapter's listener receives `data`, since the purchase's own success action takes no
// argument. A failure hands it to both.
void SDKHelper::MmaiSuccess(const std::string& data) {
  _sdkParent->MmaiSuccess(data);
  _MmaiSuccess();
}

void SDKHelper::MmaiFaild(const std::string& data) {
  _sdkParent->MmaiFaild(data);
  _MmaiFaild(data);
}

void SDKHelper::_MmaiSuccess() { RunAction(_mmaiSuccess); }

void SDKHelper::_MmaiFaild(const std::string& data) { RunAction(_mmaiFail, data); }

void SDKHelper::_ComMsgToLuaCB(const std::string& data) { RunAction(_comMsgToLuaCB, data); }

void SDKHelper::_ComMsgCB(const std::string& data) { RunAction(_comMsgCB, data); }

// The exchange empties the member before the action runs. The action may therefore register a new
// one without losing it, and a later switch without an action takes the usual route.
void SDKHelper::_SwitchAccount() {
  // An action from before a restart must not swallow the switch.
  if (const Action action = std::exchange(_switchAccount, nullptr); reflect::IsLive(action)) return action();
  AbstractTcpClient& game = AbstractTcpClient::GetIns("game");
  // With a connection, only the logout request is sent and no restart happens here. Without one
  // there is nobody to ask, so the client restarts by itself.
  if (game.isConnected()) {
    game.SendBytes(kLogoutCommand, MsgPackSerializeHelp::Serialize(Json::Object({{"t", 0}})));
  } else {
    game.Close();
    Engine::instance()->ReStartGame(true);
  }
}

}  // namespace kelt
