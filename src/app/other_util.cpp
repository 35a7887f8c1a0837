/*
 * Offers scripts a set of static helpers under one registered class. Most are thin: they forward
 * to the SDK, the game configuration or the TCP client, or only write a log line. The SDK key
 * functions share a prefix over the stored settings, and the last group echoes its arguments. The
 * class is local to this file, so other code reaches it through the registration at the end.
 */
#include "app/game_config.h"
#include "app/logger.h"
#include "app/util/util.h"
#include "net/tcp_game_client_for_lua.h"
#include "platform/base/json.h"
#include "platform/reflect/registry.h"
#include "sdk/platform_data.h"
#include "sdk/sdk_helper.h"

namespace kelt {
namespace {

/// Odds and ends that only scripts use.
class OtherUtil {
 public:
  // One variable registered under both "Age" and "age", so the two names share a value.
  static inline int age = 100;

  // The helper instance and its SDK parent are dereferenced unchecked, so both must exist before a
  // script calls this or the next method.
  static void removePackBySplitNum(int split) { SDKHelper::instance()->sdkParent()->removePackBySplitNum(split); }
  static std::string cancelAABBySplitNum(int split) {
    return SDKHelper::instance()->sdkParent()->cancelAABBySplitNum(split);
  }
  // GameConfig must exist by now; there is no fallback here or in the next method.
  static std::string GetUpdateUpkCompressMode() { return GameConfig::instance()->platformData().upkCompressMode; }
  static std::string GetAppSpliteCompressMode() { return GameConfig::instance()->platformData().appSpliteCompressMode; }
  // A fixed answer, not read from the configuration.
  static int GetCurSplit() { return 2; }

  static void SetConnectTimeout(int time) {
    Logger::Log("OtherUtil:SetConnectTimeout() time:{}", time);
    TcpGameClientForLua::SetConnectTimeout(time);
  }
  static void SetHeartbeatDelay(int time) {
    Logger::Log("OtherUtil:SetHeartbeatDelay() time:{}", time);
    TcpGameClientForLua::SetHeartbeatDelay(time);
  }
  static void SetHeartbeatTimeout(int time) {
    Logger::Log("OtherUtil:SetHeartbeatTimeout() time:{}", time);
    TcpGameClientForLua::SetHeartbeatTimeout(time);
  }

  // Both numbers are only logged; no progress is stored or shown from here. The two methods below
  // likewise do nothing but log.
  static void SetProgressPercent(int processSize, int fileSize) {
    Logger::Log("OtherUtil:SetProgressPercent() processSize:{},fileSize:{}", processSize, fileSize);
  }
  static void startAppSplitDecode() { Logger::Log("OtherUtil:startAppSplitDecode()"); }
  static void AppSplitError(std::string_view status) {
    Logger::Log("OtherUtil:AppSplitError() status_name:{}", status);
  }

  static std::optional<std::string> GetValueByKeyFromJsonData(const Json& jsonData, std::string_view key,
                                                              std::optional<std::string> defaultValue) {
    const Json* const member = jsonData.Find(key);
    // The default is used only when the key is absent. A member that is present gives its text,
    // even if that is empty, and the default itself may be nullopt.
    return member ? member->ToText() : defaultValue;
  }
  static void SetSDKValueByKey(const std::string& key, std::string_view value) {
    Logger::Log("OtherUtil:SetSDKValueByKey() key:{},val:{}", key, value);
    // The prefix keeps these entries apart from other settings: key "level" is stored as
    // "sdk_key_level".
    Util::SetString(kSdkKeyPrefix + key, value);
  }
  static std::optional<std::string> GetSDKValueByKey(const std::string& key, std::optional<std::string> defaultValue) {
    const std::string stored = Util::GetString(kSdkKeyPrefix + key);
    // An empty stored text counts as absent. After SetSDKValueByKey("level", "") a read with the
    // default "1" gives "1".
    return stored.empty() ? defaultValue : stored;
  }

  // Echoes, for trying out calls.
  static std::string test_ret_string() {
    Log::Info("OtherUtil:test_ret_string() try");
    return "try";
  }
  static void test_ret_void() { Log::Info("OtherUtil:test_ret_void() try"); }
  static std::string say_hello(std::string name) {
    Log::Info("OtherUtil:say_hello() try name:{}", name);
    return name;
  }
  static int say_age(int years) {
    Log::Info("OtherUtil:say_age() try age:{}", years);
    return years;
  }
  // Only the name comes back; the number is just logged.
  static std::string say_hello_all(std::string name, int years) {
    Log::Info("OtherUtil:say_hello_all() name:{},age:{}", name, years);
    return name;
  }

 private:
  // Reading and writing must use the same prefix. Changing it would cut scripts off from values
  // stored under the old one.
  static constexpr const char* kSdkKeyPrefix = "sdk_key_";
};

}  // namespace

// Scripts call the helpers by these names, which must therefore stay the same even if a C++ method
// is renamed.
void DescribeOtherUtil(reflect::Registry& types) {
  types.Class<OtherUtil>("Assets.Scripts.Basic.OtherUtil")
      .Field("Age", &OtherUtil::age)
      .Method("removePackBySplitNum", &OtherUtil::removePackBySplitNum)
      .Method("cancelAABBySplitNum", &OtherUtil::cancelAABBySplitNum)
      .Method("GetUpdateUpkCompressMode", &OtherUtil::GetUpdateUpkCompressMode)
      .Method("GetAppSpliteCompressMode", &OtherUtil::GetAppSpliteCompressMode)
      .Method("GetCurSplit", &OtherUtil::GetCurSplit)
      .Method("SetConnectTimeout", &OtherUtil::SetConnectTimeout)
      .Method("SetHeartbeatDelay", &OtherUtil::SetHeartbeatDelay)
      .Method("SetHeartbeatTimeout", &OtherUtil::SetHeartbeatTimeout)
      .Method("SetProgressPercent", &OtherUtil::SetProgressPercent)
      .Method("startAppSplitDecode", &OtherUtil::startAppSplitDecode)
      .Method("AppSplitError", &OtherUtil::AppSplitError)
      .Method("GetValueByKeyFromJsonData", &OtherUtil::GetValueByKeyFromJsonData)
      .Method("SetSDKValueByKey", &OtherUtil::SetSDKValueByKey)
      .Method("GetSDKValueByKey", &OtherUtil::GetSDKValueByKey)
      .Method("test_ret_string", &OtherUtil::test_ret_string)
      .Method("test_ret_void", &OtherUtil::test_ret_void)
      .Method("say_hello", &OtherUtil::say_hello)
      .Method("say_age", &OtherUtil::say_age)
      .Method("say_hello_all", &OtherUtil::say_hello_all)
      .Internal()
      .Field("age", &OtherUtil::age);
}

}  // namespace kelt
