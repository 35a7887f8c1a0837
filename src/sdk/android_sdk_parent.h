#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/log.h"
#include "platform/host/java_object.h"
#include "sdk/sdk_parent.h"

namespace kelt {

/// The base of the Android adapters. The channel's SDK lives in the app's activity, whose methods are called by name.
/// A call that fails costs an error line and gives a default; only the app version and the static Java calls throw.
class AndroidSDKParent : public SDKParent {
 public:
  /// The activity. Throws where there is none.
  const std::shared_ptr<JavaObject>& javaObject();
  /// The last reported Wi-Fi strength.
  int netStrength() const { return _netStrength; }
  std::string ReqCommonMsg(const std::string& key);

  // Storage, for devices on which the engine finds no persistent folder.
  /// The app's package name.
  static const std::string& bundleName();
  static std::optional<std::string> persistentDataPathInternal();
  static std::optional<std::string> persistentDataPathExternal();
  /// The writable roots, best first. They are probed once.
  static const std::vector<std::string>& persistentDataPaths();
  static std::optional<std::string> persistentDataPath();
  /// The file's path under the first root that has it.
  static std::optional<std::string> GetPersistentFile(const std::string& relativePath);
  static bool FileExists(const std::string& path, const std::string& relativePath);
  static bool IsDirectoryWritable(const std::string& path);
  /// The absolute path of these steps, when it is a writable folder. Only the last step is created.
  static std::optional<std::string> GetPersistentDataPath(const std::vector<std::string>& components);

  void Init(const std::string& callBackObjectName) override;
  int GetPlatformId() override;
  int GetUseSdk() override;
  std::string GetHostUrl() override;
  std::string GetWebUrl() override;
  std::string GetVersionUrl() override;
  bool GetIsNotShowScreenTimeTip() override;
  void UpdateApp(const std::string& url) override;
  std::string GetAppVersion() override;

  void AutoLogin() override;
  void LoginOut() override;
  void ShowAccountCenter() override;
  std::string GetSDKToken() override;
  std::string GetUserId() override;
  std::string GetSdkUserName() override;
  std::string GetSdkExtension() override;
  void SubmitExtraData(const std::string& data, int type) override;
  void Mmai(const std::string& mmaiData) override;

  std::string GetSDKVersionCode() override;
  void SetChannelVersion(const std::string& data) override;
  int isSupportFunc(const std::string& function) override;
  int GetGameId() override;
  int GetSubChannelId() override;
  std::string GetCurChannelSubName() override;
  void SetPrivaryStatu(bool agreed) override;

  float GetBatteryLevel() final;
  float GetSignalStrength() final;
  void OnSignalStrengthsChanged(const std::string& strength) final;
  std::string GetCpuInfo() final;
  std::string GetNotchInfoStr() override;
  void CopyTextToClipboard(const std::string& text) override;

  void queryAssetPackStatusByName(const std::string& pack) override;
  void QueryAllAssetPackStates() override;
  void reqestDownLoadAssetPackByName(const std::string& pack) override;
  std::string GetOnDemandAssetPackNameByNum(int split) override;
  void reqestDownLoadAssetPackBySplitNum(int split) override;
  void reqestDownLoadAllAssetPacks() override;
  std::string GetAssetPackStatus(const std::string& pack) override;
  std::string getAbsoluteAssetPath(const std::string& pack) override;
  std::string getAbsoluteAssetPathBySplitNum(int split) override;
  std::string getFastFollowAbsoluteAssetPath() override;
  void registerListenerAAB() override;
  void unregisterListenerAAB() override;
  void clearListenersAAB() override;
  std::string cancelAAB(const std::string& pack) override;
  std::string cancelAABBySplitNum(int split) override;
  void removePackAAB(const std::string& pack) override;
  void removePackBySplitNum(int split) override;
  bool isExistInAssetPackBySplitNumAndPath(int split, const std::string& relativeAssetPath) override;
  bool isExistByAssetPackNameAndPath(const std::string& pack, const std::string& relativeAssetPath) override;

  std::string CallStringMethod(const std::string& className, const std::string& methodName,
                               const std::string& json) override;
  reflect::Value GetAndroidJavaClass(const std::string& className) override;
  reflect::Value CallStaticMethodInJava(const std::string& className, const std::string& method,
                                        const std::vector<std::string>& types,
                                        const std::vector<reflect::Value>& values) override;
  reflect::Value GetStaticFieldInJava(const std::string& className, const std::string& field) override;
  void SetStaticFieldInJava(const std::string& className, const std::string& field,
                            const reflect::Value& value) override;
  void common_fun_void(const std::string& method, const std::string& text1, const std::string& text2) override;
  int common_fun_int(const std::string& method, const std::string& text1, const std::string& text2) override;
  int64_t common_fun_long(const std::string& method, const std::string& text1, const std::string& text2) override;
  float common_fun_float(const std::string& method, const std::string& text1, const std::string& text2) override;
  double common_fun_double(const std::string& method, const std::string& text1, const std::string& text2) override;
  std::string common_fun_string(const std::string& method, const std::string& text1, const std::string& text2) override;

 protected:
  /// Calls a method of the activity, and passes a failure on.
  template <class Result = void, class... Args>
  Result Call(std::string_view method, const Args&... arguments) {
    return javaObject()->Call<Result>(method, arguments...);
  }

  /// Runs `action`. A failure is logged after `logText`, and gives the fallback, or else the result type's zero.
  template <class Action, class... Fallback>
  static auto Guard(std::string_view logText, Action action, Fallback... fallback) -> decltype(action()) {
    try {
      return action();
    } catch (const std::exception& error) {
      LogFailure(logText, error);
      return decltype(action())(fallback...);
    }
  }

  /// A guarded call, for a result whose default is its zero.
  template <class Result = void, class... Args>
  Result Try(std::string_view logText, std::string_view method, const Args&... arguments) {
    return Guard(logText, [&] { return Call<Result>(method, arguments...); });
  }

  // Steps that the adapters share, guarded or not. Each passes a failure on.
  /// Refuses a report of a new role or of entering the game that is not JSON.
  void SendCheckedReport(const std::string& data, int type);
  /// Holds heartbeat reconnects, and refuses an order that is not JSON.
  void SendCheckedOrder(const std::string& mmaiData);
  /// The channel's exit dialog where it has one, and otherwise our own panel.
  void AskToExit();
  int ProbeSwitchSupport();
  /// By the channel's switch, else by its logout, else at once with a log line of that kind.
  void ProbeAndSwitch(LogKind kind);

 private:
  static void LogFailure(std::string_view logText, const std::exception& error);
  /// The usual log text of an operation; `details` end in a comma.
  static std::string Label(std::string_view operation, std::string_view details = {});

  /// `Try` for an operation that has the name of its method.
  template <class Result = void, class... Args>
  Result Forward(std::string_view method, const Args&... arguments) {
    return Try<Result>(Label(method), method, arguments...);
  }
  template <class Result>
  Result CommonFun(std::string_view function, const std::string& method, const std::string& text1,
                   const std::string& text2);

  std::shared_ptr<JavaObject> _javaObject;
  int _netStrength = -1;
  std::string versionCode;
};

}  // namespace kelt
