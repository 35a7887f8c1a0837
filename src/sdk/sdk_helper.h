#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/sdk_parent.h"

namespace kelt {

class Timer;

/// The one door to the channel. It creates the edition's adapter, forwards requests to it, and turns the channel's
/// messages into calls of the actions that the scripts registered.
class SDKHelper : public Component {
 public:
  using Action = std::function<void()>;
  using TextAction = SDKParent::TextAction;

  /// A purchase result, for the scripts' own use.
  struct MmaiCallBackParameter {
    std::string token;
    std::string orderId;
    int rid = 0;
  };

  // A message is a name and its further parts, joined by MSG_GAP.
  static constexpr const char* MSG_GAP = "::";
  static constexpr const char* MSG_SEND_TO_SERVER = "MSG_SEND_TO_SERVER";
  static constexpr const char* MSG_LOGIN_SUCCESS = SDKParent::MSG_LOGIN_SUCCESS;
  static constexpr const char* MSG_LOGIN_FAIL = SDKParent::MSG_LOGIN_FAIL;
  static constexpr const char* MSG_LOGIN_CANCEL = "loginCancel";
  static constexpr const char* MSG_LOGIN_OUT = "loginOut";
  static constexpr const char* MSG_MMAI_SUCCESS = SDKParent::MSG_MMAI_SUCCESS;
  static constexpr const char* MSG_MMAI_FAIL = SDKParent::MSG_MMAI_FAIL;
  static constexpr const char* MSG_SWITCH_ACCOUNT = "onSwitchAccount";
  static constexpr const char* MSG_SDK_EXIT = "onSdkExit";
  static constexpr const char* MSG_AD_CALLBACK = SDKParent::MSG_AD_CALLBACK;
  static constexpr const char* MSG_COMMON = "msg_common";
  static constexpr const char* MSG_TO_LUA = "msgtolua";
  static constexpr const char* MSG_STOP_GAMEUPDATE = "stopGameUpdate";
  static constexpr const char* MSG_SDK = "MSG_SDK";
  // Second parts.
  static constexpr const char* MSG_update = "MSG_update";
  static constexpr const char* MSG_update_unpack = "MSG_update_unpack";
  static constexpr const char* MSG_split = "MSG_split";
  static constexpr const char* MSG_split_unpack = "MSG_split_unpack";
  static constexpr const char* MSG_preload = "MSG_preload";
  static constexpr const char* MSG_assetpack = "assetpack";
  // Third parts.
  static constexpr const char* MSG_KEY_START = "start";
  static constexpr const char* MSG_KEY_END = "end";
  static constexpr const char* MSG_KEY_SUCC = "SUCC";
  static constexpr const char* MSG_KEY_FAIL = "FAIL";

  // The report types of SubmitExtraData.
  static constexpr int TYPE_SELECT_SERVER = 1;
  static constexpr int TYPE_CREATE_ROLE = 2;
  static constexpr int TYPE_ENTER_GAME = 3;
  static constexpr int TYPE_LEVEL_UP = 4;
  static constexpr int TYPE_EXIT_GAME = 5;
  static constexpr int TYPE_START_DOWNLOAD_UPK = 200;
  static constexpr int TYPE_END_DOWNLOAD_UPK = 201;
  static constexpr int TYPE_START_UNZIP_UPK = 210;
  static constexpr int TYPE_END_UNZIP_UPK = 211;
  static constexpr int TYPE_START_DOWNLOAD_SPLIT_PACK = 220;
  static constexpr int TYPE_END_DOWNLOAD_SPLIT_PACK = 221;
  static constexpr int TYPE_START_UNZIP_SPLIT_PACK = 230;
  static constexpr int TYPE_END_UNZIP_SPLIT_PACK = 231;
  static constexpr int TYPE_START_PRELOAD_RES = 240;
  static constexpr int TYPE_END_PRELOAD_RES = 241;

  /// Set from the request for the exit panel until the panel is destroyed.
  static inline bool showExitPanel = false;
  static inline Ref<SceneObject> exitPanel;
  /// Cleared by the scripts to make the exit panel show its other hint.
  static inline bool liveness = true;
  /// Set once the store has reported an asset-pack error.
  static inline bool aab_error = false;

  /// The channel asks the launcher to hold the update.
  bool isNeedStopGameUpdate = false;

  static Ref<SDKHelper> instance() { return _instance; }
  Ref<SDKParent> sdkParent() const { return _sdkParent; }

  /// Whether the player's consent to the privacy terms is given, stored or not needed.
  bool agreePrivary();
  void SetAgreePrivary(bool agreed) { _agreePrivary = agreed; }
  void SetPrivaryStatu(bool agreed);

  // The scripts' actions. Each stays until it is replaced or its Lua machine closes.
  void SetLoginHandler(Action loginSuccess, Action loginFail);
  void SetLoginCancel(Action loginCancel);
  void SetComMsgToLuaCallBack(TextAction callBack);
  void SetSdkMmaiCallBack(TextAction onSuccess, TextAction onFailure);

  /// Until the channel answers, an overdue heartbeat does not reconnect.
  void Mmai(const std::string& mmaiData, Action onSuccess, TextAction onFailure);
  /// `action` runs once, in place of the usual logout or restart.
  void SwitchLogin(Action action);
  void CallAD(TextAction action);
  void LoginOut();
  void DoExit();
  /// The server's mode check: -2 none, -1 not yet known, 0 normal, 1 under review.
  int GetDeliverState();
  /// The "result" of an answer whose "exits" is "true".
  std::optional<std::string> GetCallStringMethodResult(const std::string& className, const std::string& methodName,
                                                       const std::string& json);

  // Straight to the adapter.
  void GetExitPanel() { _sdkParent->GetExitPanel(); }
  void ShowLoginView() { _sdkParent->ShowLoginView(); }
  void LogOut() { _sdkParent->LoginOut(); }
  void AutoLogin() { _sdkParent->AutoLogin(); }
  void AutoLoginSpecial1() { _sdkParent->AutoLoginSpecial1(); }
  void AutoLoginSpecial2() { _sdkParent->AutoLoginSpecial2(); }
  std::string GetSDKVersionCode() { return _sdkParent->GetSDKVersionCode(); }
  std::string GetSDKToken() { return _sdkParent->GetSDKToken(); }
  std::string GetUserId() { return _sdkParent->GetUserId(); }
  std::string GetSdkUserName() { return _sdkParent->GetSdkUserName(); }
  std::string GetGameStr() { return _sdkParent->GetGameStr(); }
  int IsSupportSwitchLogin() { return _sdkParent->IsSupportSwitchLogin(); }
  void SubmitExtraData(const std::string& data, int type) { _sdkParent->SubmitExtraData(data, type); }
  void SetUserInfo(const std::string& data) { _sdkParent->SetUserInfo(data); }
  void SetChannelVersion(const std::string& data) { _sdkParent->SetChannelVersion(data); }
  void UpdateApp(const std::string& url) { _sdkParent->UpdateApp(url); }
  void OnSignalStrengthsChanged(const std::string& strength) { _sdkParent->OnSignalStrengthsChanged(strength); }
  float GetBatteryLevel() { return _sdkParent->GetBatteryLevel(); }
  float GetSignalStrength() { return _sdkParent->GetSignalStrength(); }
  std::string GetCpuInfo() { return _sdkParent->GetCpuInfo(); }
  void InitCharge(const reflect::Value& table) { _sdkParent->InitCharge(table); }
  int ChangeStoreIdToGameId(const std::string& storeId) { return _sdkParent->ChangeStoreIdToGameId(storeId); }
  std::string GetSdkExtension() { return _sdkParent->GetSdkExtension(); }
  std::string GetCurChannelSubName() { return _sdkParent->GetCurChannelSubName(); }
  std::string GetNotchInfoStr() { return _sdkParent->GetNotchInfoStr(); }
  std::string GetAppVersion() { return _sdkParent->GetAppVersion(); }
  int GetSubChannelId() { return _sdkParent->GetSubChannelId(); }
  int GetGameId() { return _sdkParent->GetGameId(); }
  void KickOff() { _sdkParent->KickOff(); }
  std::string GetDeviceId() { return _sdkParent->GetDeviceId(); }
  std::string GetIdentifyId() { return _sdkParent->GetIdentifyId(); }
  std::string GetMeta(const std::string& key) { return _sdkParent->GetMeta(key); }
  std::string CallStringMethod(const std::string& className, const std::string& methodName, const std::string& json) {
    return _sdkParent->CallStringMethod(className, methodName, json);
  }
  void ShowAccountCenter() { _sdkParent->ShowAccountCenter(); }
  void CopyTextToClipboard(const std::string& text) { _sdkParent->CopyTextToClipboard(text); }
  int GetEvnStatu() { return _sdkParent->GetEvn(); }
  void SetCheckAppUpdate() { _sdkParent->SetCheckAppUpdate(); }
  bool GetIsNotShowScreenTimeTip() { return _sdkParent->GetIsNotShowScreenTimeTip(); }

  // The channel's answers. Every message comes in through OnMessage; PC adapters report logins directly.
  void OnMessage(const std::string& message);
  void OnMsgCommonCB(const std::string& message);
  void StopGameUpdate(const std::string& content);
  void LoginSuccess();
  void LoginFail();
  void LoginCancel();
  /// These two tell the adapter and then the script; the next two only the script.
  void MmaiSuccess(const std::string& data);
  void MmaiFaild(const std::string& data);
  void _MmaiSuccess();
  void _MmaiFaild(const std::string& data);
  void _ComMsgToLuaCB(const std::string& data);
  void _ComMsgCB(const std::string& data);
  /// Completes an account switch: by the script's action, else by a logout request, else by a restart.
  void _SwitchAccount();

 private:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;
  void OnTimeUpdate();

  static inline Ref<SDKHelper> _instance;

  Ref<SDKParent> _sdkParent;
  std::shared_ptr<Timer> _timer;
  Action _msgLoginSuccess;
  Action _msgLoginFail;
  Action _msgLoginCancel;
  Action _mmaiSuccess;
  TextAction _mmaiFail;
  Action _switchAccount;
  TextAction _adCallBack;
  TextAction _comMsgCB;
  TextAction _comMsgToLuaCB;
  bool _agreePrivary = false;
};

}  // namespace kelt
