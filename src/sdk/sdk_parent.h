#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/world/component.h"

namespace kelt {

class PlatformData;

/// The base of every channel adapter. Its defaults are an edition without a channel: a login fails, and a purchase, an
/// account switch and an advertisement complete at once. "Mmai" is a purchase.
class SDKParent : public Component {
 public:
  using TextAction = std::function<void(const std::string&)>;

  /// An item on sale, for the scripts' own use.
  struct PConfig {
    int gameId = 0;
    std::string storeId;
    int price = 0;
  };

  static constexpr const char* MSG_LOGIN_SUCCESS = "loginSuccess";
  static constexpr const char* MSG_LOGIN_FAIL = "loginFail";
  static constexpr const char* MSG_MMAI_SUCCESS = "mmaiSuccess";
  static constexpr const char* MSG_MMAI_FAIL = "mmaiFail";
  static constexpr const char* MSG_BIND_SUCCESS = "bindSuccess";
  static constexpr const char* MSG_GET_DEVEICES_INFO_FINISH = "MSG_GET_DEVEICES_INFO_FINISH";
  static constexpr const char* MSG_AD_CALLBACK = "ADCallBack";

  // Set-up. -1 and the empty text leave the edition's own values in force.
  void _InitPlatform();
  virtual void Init(const std::string& callBackObjectName);
  virtual int GetPlatformId() { return -1; }
  virtual int GetUseSdk() { return -1; }
  virtual std::string GetHostUrl() { return {}; }
  virtual std::string GetWebUrl() { return {}; }
  virtual std::string GetVersionUrl() { return {}; }
  virtual bool GetIsNotShowScreenTimeTip() { return false; }
  virtual void SetCheckAppUpdate();
  virtual void UpdateApp(const std::string& url);
  virtual std::string GetAppVersion() { return {}; }

  // The account.
  virtual void ShowLoginView() {}
  virtual void AutoLogin();
  virtual void AutoLoginSpecial1();
  virtual void AutoLoginSpecial2() {}
  virtual void LoginOut();
  virtual void LogOutCallback() {}
  virtual void SwitchAccount();
  /// Zero: after a restart for an account switch, the client must ask for the login itself.
  virtual int IsSupportSwitchLogin() { return 1; }
  virtual void KickOff() {}
  virtual void ShowAccountCenter() {}
  virtual std::string GetSDKToken() { return {}; }
  virtual void SetSDKToken(const std::string& /*token*/) {}
  virtual std::string GetUserId() { return {}; }
  virtual void SetUserId(const std::string& /*userId*/) {}
  virtual std::string GetUserName() { return {}; }
  virtual std::string GetSdkUserName() { return {}; }
  virtual std::string GetSdkExtension() { return {}; }
  virtual void SetUserInfo(const std::string& /*data*/) {}
  /// `type` is one of the facade's `TYPE_` codes.
  virtual void SubmitExtraData(const std::string& /*data*/, int /*type*/) {}

  // Leaving the game.
  virtual void DoExit() {}
  /// Opens the exit confirmation panel, or closes the open one.
  virtual void GetExitPanel();

  // Purchases and advertisements.
  void SetSdkMmaiCallBack(TextAction onSuccess, TextAction onFailure);
  virtual void InitCharge(const reflect::Value& /*table*/) {}
  virtual void Mmai(const std::string& mmaiData);
  /// False when the channel never answers a purchase, so that nobody should wait for it.
  virtual bool AnswersPurchases() const { return true; }
  virtual void MmaiSuccess(const std::string& data);
  virtual void MmaiFaild(const std::string& data);
  virtual int ChangeStoreIdToGameId(const std::string& /*storeId*/) { return -1; }
  virtual void CallAD();

  // The channel.
  virtual std::string GetSDKVersionCode() { return {}; }
  virtual void SetChannelVersion(const std::string& /*data*/) {}
  virtual int isSupportFunc(const std::string& /*function*/) { return 0; }
  virtual std::string GetGameStr() { return {}; }
  virtual int GetGameId() { return 1; }
  virtual int GetEvn() { return 1; }
  virtual int GetSubChannelId() { return 0; }
  virtual std::string GetCurChannelSubName() { return {}; }
  virtual std::string GetMeta(const std::string& /*key*/) { return {}; }
  virtual void SetPrivaryStatu(bool /*agreed*/) {}

  // The device.
  virtual void requestPermissionsEx() {}
  /// In percent.
  virtual float GetBatteryLevel() { return -1; }
  virtual float GetSignalStrength() { return -1; }
  virtual void OnSignalStrengthsChanged(const std::string& /*strength*/) {}
  virtual std::string GetCpuInfo() { return "--"; }
  virtual std::string GetDeviceId() { return {}; }
  virtual std::string GetIdentifyId() { return {}; }
  virtual std::string GetNotchInfoStr() { return {}; }
  virtual void CopyTextToClipboard(const std::string& /*text*/) {}

  // The store's asset packs.
  virtual void queryAssetPackStatusByName(const std::string& pack);
  virtual void QueryAllAssetPackStates();
  virtual void reqestDownLoadAssetPackByName(const std::string& pack);
  virtual std::string GetOnDemandAssetPackNameByNum(int /*split*/) { return {}; }
  virtual void reqestDownLoadAssetPackBySplitNum(int split);
  virtual void reqestDownLoadAllAssetPacks();
  virtual std::string GetAssetPackStatus(const std::string& pack);
  virtual std::string getAbsoluteAssetPath(const std::string& pack);
  virtual std::string getAbsoluteAssetPathBySplitNum(int split);
  virtual std::string getFastFollowAbsoluteAssetPath();
  virtual void registerListenerAAB();
  virtual void unregisterListenerAAB();
  virtual void clearListenersAAB();
  virtual std::string cancelAAB(const std::string& pack);
  virtual std::string cancelAABBySplitNum(int split);
  virtual void removePackAAB(const std::string& pack);
  virtual void removePackBySplitNum(int split);
  virtual bool isExistInAssetPackBySplitNumAndPath(int split, const std::string& relativeAssetPath);
  virtual bool isExistByAssetPackNameAndPath(const std::string& pack, const std::string& relativeAssetPath);

  // Generic calls, by which the scripts reach what has no operation of its own.
  virtual std::string CallStringMethod(const std::string& className, const std::string& methodName,
                                       const std::string& json);
  virtual std::string reqCommonMsg(const std::string& /*key*/) { return {}; }
  virtual void OnMsgCommonCB(const std::string& data);
  virtual reflect::Value GetAndroidJavaClass(const std::string& className);
  virtual reflect::Value CallStaticMethodInJava(const std::string& className, const std::string& method,
                                                const std::vector<std::string>& types,
                                                const std::vector<reflect::Value>& values);
  virtual reflect::Value GetStaticFieldInJava(const std::string& className, const std::string& field);
  virtual int GetStaticFieldIntInJava(const std::string& /*className*/, const std::string& /*field*/) { return 0; }
  virtual std::optional<std::string> GetStaticFieldStringInJava(const std::string& /*className*/,
                                                                const std::string& /*field*/) {
    return std::nullopt;
  }
  virtual void SetStaticFieldInJava(const std::string& /*className*/, const std::string& /*field*/,
                                    const reflect::Value& /*value*/) {}
  // Each takes a method name and two texts.
  virtual void common_fun_void(const std::string&, const std::string&, const std::string&) {}
  virtual int common_fun_int(const std::string&, const std::string&, const std::string&) { return 0; }
  virtual int64_t common_fun_long(const std::string&, const std::string&, const std::string&) { return 0; }
  virtual float common_fun_float(const std::string&, const std::string&, const std::string&) { return 0; }
  virtual double common_fun_double(const std::string&, const std::string&, const std::string&) { return 0; }
  virtual std::string common_fun_string(const std::string&, const std::string&, const std::string&) { return {}; }

 protected:
  void OnCreate() override;
  void Start() override;

  /// Hands the facade a message as if the channel had sent it.
  static void _OnMessage(const std::string& message);
  /// Writes the warning "<class>.<step>".
  void Announce(std::string_view step) const;
  /// The running edition's row.
  static PlatformData& edition();
  /// The usual answers to "PrivacyDefault" and "PrivacyURL"; none for any other key.
  static std::optional<std::string> PrivacyMeta(const std::string& key, const std::string& privacyDefault = "yes");

  TextAction _successCallBack;
  TextAction _faildCallBack;
  TextAction _msgCommonCB;
};

}  // namespace kelt
