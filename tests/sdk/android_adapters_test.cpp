#include "assets/asset_const.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/host/android_activity.h"
#include "sdk/android_sdk_parent.h"
#include "sdk/channel_test.h"
#include "update/version_mgr.h"

namespace kelt::test {
namespace {

using testing::HasSubstr;

class AndroidAdapters : public ChannelTest {
 protected:
  /// A channel that has every method, an exit dialog and a logout, but no switch of its own.
  void StartChannel(const std::string& edition) {
    // Has to come first: it installs a new activity, and answers given before it would stay with
    // the previous one.
    StartAndroid(edition);
    for (const char* method : {"login", "logout", "switchLogin", "exit", "SubmitExtraData", "Mmai"}) {
      activity->Answer(method);
    }
    activity->Answer("isSupportExit", 1);
    // Says yes to logout alone, so an adapter that probes for switchLogin gets 0, probes for
    // logout, gets 1 and switches by logging out.
    activity->Define("isSupportFunc", [](const JavaValue::Array& name) { return name[0] == "logout" ? 1 : 0; });
  }

  /// Makes `adapter` one of a class that no edition selects.
  void AddAdapter(const std::string& className) {
    SetGlobal("adapter", SceneObject::Create()->AddComponent(className));
    // Drops the calls noted so far, so that the next Calls() shows just what the test asks of this
    // adapter.
    Calls();
  }
};

TEST_F(AndroidAdapters, ASessionMakesEachFamilysCallsInOrder) {
  // The switch of an adapter that asks before it acts. alofaruxo_and_hestov asks nothing and calls
  // logout() at once.
  const std::string probed = "isSupportFunc(switchLogin) isSupportFunc(logout) logout()";
  const std::pair<const char*, std::string> switches[] = {{"alofaruxo_and_hestov", "logout()"},
                                                          {"melv_and", probed},
                                                          {"vaskor_and_new", probed},
                                                          {"kr_and_release", probed}};
  for (const auto& [edition, switchCalls] : switches) {
    SCOPED_TRACE(edition);
    StartChannel(edition);
    Run("sdk:AutoLogin() sdk:SubmitExtraData('[3]', 3) sdk:Mmai('[6]', Note 'paid')"
        "sdk:SwitchLogin(Note 'switched') sdk:GetExitPanel()");
    // The list begins with initCallBackQuorl because StartAndroid empties the notes before the
    // facade is made, not after.
    EXPECT_EQ(Calls(), "initCallBackQuorl(Driver, OnMessage) login() SubmitExtraData([3], 3) Mmai([6]) " + switchCalls +
                           " isSupportExit() exit()");
    // No callback may run on the request itself. The scripts hear something once the activity
    // answers, and reconnects stay held until then.
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(reconnectHeld());

    // One answer for each pending request: the login, the purchase and the switch, which is
    // answered by loginOut because a logout stands in for it.
    for (const char* answer : {"loginSuccess", "mmaiSuccess", "loginOut"}) activity->Send(answer);
    Step();
    EXPECT_EQ(Heard(), "success, paid, switched");
    EXPECT_FALSE(reconnectHeld());
    Stop();
  }
}

TEST_F(AndroidAdapters, AMissingMethodRaisesOrIsLoggedAndNeverHoldsReconnects) {
  // The order matters: letter n of an outcome below belongs to call n here. In "RRRRRRLRRR-" the
  // seventh letter says that ShowAccountCenter() is logged, and the eleventh that
  // SetCheckAppUpdate() leaves no trace.
  constexpr const char* kCalls[] = {"AutoLogin()", "Mmai('{}')",  "LoginOut()",          "SwitchLogin()",
                                    "DoExit()",    "GetUserId()", "ShowAccountCenter()", "CopyTextToClipboard('x')",
                                    "GetGameId()", "KickOff()",   "SetCheckAppUpdate()"};
  // For each call: it Raises, is Logged, or does not reach the activity.
  const std::pair<const char*, const char*> outcomes[] = {
      {"alofa_and", "RRRRRRLRRR-"},      {"alofaruxo_and_hestov", "RRRRRRLLRR-"}, {"melv_and", "RRRRRRRLL--"},
      {"vaskor_and_new", "RRRRRRLRRR-"}, {"rus_quick_tessik_and", "LLLLLLLLL-L"}, {"vn_vuskel_and", "LLLLLLLLL--"},
  };
  for (const auto& [edition, expected] : outcomes) {
    // StartChannel would answer several of these methods, so the bare activity is used.
    StartAndroid(edition);
    // Defined as null so that this call finds no method either.
    activity->Define("CopyTextToClipboard", nullptr);
    std::string seen;
    for (const std::string call : kCalls) {
      log.Clear();
      // The outer parentheses cut pcall's results down to the first, so the text is "false"
      // exactly when the call raised.
      const bool raised = Text("(pcall(function() sdk:" + call + " end))") == "false";
      // A raise outranks whatever was logged beside it, and 'L' takes exactly one error. The log
      // is cleared before each call so that errors of the previous one do not count.
      seen += raised ? 'R' : log.errors().size() == 1 ? 'L' : '-';
      // Checked before the frame runs, so a hold that a later frame would release is noticed too.
      EXPECT_FALSE(reconnectHeld()) << edition << " " << call;
      Step();
    }
    EXPECT_EQ(seen, expected) << edition;
    Stop();
  }
}

TEST_F(AndroidAdapters, GuardedCallsGiveTheirDefaultsWithoutAnActivity) {
  // Start is used without installing an activity, and its default platform is Windows, so the
  // adapter's calls into Java have nothing to reach.
  AssetConst::isUseNewAPI = true;
  Start("vn_vuskel_and");
  Application::SetReachability(Reachability::CarrierNetwork);
  // Each case holds the call, its default as Lua prints it, and the beginning of the logged error,
  // whose end is the exception's own message.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"GetPlatformId()", "-1", "AndroidSDKParent.GetPlatformId() e.Message:"},
      {"GetHostUrl()", "", "AndroidSDKParent.GetHostUrl()e.Message:"},
      {"GetCpuInfo()", "error", "AndroidSDKParent.GetCpuInfo() Failed to read GetCpuInfo: "},
      {"GetSignalStrength()", "-1.0", "AndroidSDKParent.GetSignalStrength() e.Message:"},
      {"GetSubChannelId()", "0", "AndroidSDKParent.GetSubChannelID() e.Message:"},
      {"getAbsoluteAssetPathBySplitNum(2)", "",
       "AndroidSDKParent.getAbsoluteAssetPathBySplitNum() split_num:2,e.Message:"},
      {"GetUserId()", "0", "AndSDKParent.GetUserId() e.Message:"},
      {"IsSupportSwitchLogin()", "0", "AndSDKParent.IsSupportSwitchLogin() e.Message:"},
  };
  for (const auto& [call, result, logText] : cases) {
    log.Clear();
    // Goes to the adapter directly, past the facade.
    EXPECT_EQ(Text(std::string("sdk.sdkParent:") + call), result) << call;
    // ElementsAre with a single matcher also demands that the call logs no second error.
    EXPECT_THAT(log.errors(), testing::ElementsAre(testing::StartsWith(logText)));
  }
  EXPECT_EQ(Text("sdk:GetCallStringMethodResult('a', 'b', '{}')"), "nil");
  // Unlike the calls above, this one has no default and raises.
  EXPECT_THROW(Run("sdk:GetAppVersion()"), Error);
}

TEST_F(AndroidAdapters, EachFamilyChecksItsOwnTextsForJson) {
  StartChannel("yotrTest");
  // The text 'x' is not JSON. Listed are the calls that still reach the activity: ALofaCSDKHelper
  // passes all three on, SemrikSDKHelper lets through just type 4, and PomrekSDKHelper nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"ALofaCSDKHelper", "SubmitExtraData(x, 3) SubmitExtraData(x, 4) Mmai(x)"},
      {"FelvorSDKHelper", "SubmitExtraData(x, 3) SubmitExtraData(x, 4) Mmai(x)"},
      {"SemrikSDKHelper", "SubmitExtraData(x, 4)"},
      {"KrEnAndSDKHelper", "SubmitExtraData(x, 4)"},
      {"PomrekSDKHelper", ""},
  };
  for (const auto& [adapter, sent] : cases) {
    AddAdapter(adapter);
    // Each call has its own pcall, so a refusal that raises does not keep the following calls from
    // being tried.
    Run("for type = 3, 4 do pcall(adapter.SubmitExtraData, adapter, 'x', type) end pcall(adapter.Mmai, adapter, 'x')");
    EXPECT_EQ(Calls(), sent) << adapter;
    EXPECT_FALSE(reconnectHeld()) << adapter;
  }
}

TEST_F(AndroidAdapters, TheSwitchProbeTakesOnlyAOne) {
  StartChannel("melv_and");
  Calls();
  // Replaces the answer from StartChannel, so every name is now supported. The first probe settles
  // it, and the channel's own switch has yet to answer.
  activity->Answer("isSupportFunc", 1);
  Run("sdk:SwitchLogin(Note 'switched')");
  EXPECT_EQ(Calls(), "isSupportFunc(switchLogin) switchLogin()");
  EXPECT_EQ(Heard(), "");

  // A 2 counts as a no for both probes. Nothing is called then, and the switch callback runs at
  // once.
  activity->Answer("isSupportFunc", 2);
  Run("sdk:SwitchLogin(Note 'switched')");
  EXPECT_EQ(Calls(), "isSupportFunc(switchLogin) isSupportFunc(logout)");
  EXPECT_EQ(Heard(), "switched");

  // The activity's number is passed on, here -3, except that 0 reaches the scripts as 2.
  for (const auto& [answer, support] : {std::pair{-3, "-3"}, {0, "2"}}) {
    activity->Answer("IsSupportSwitchLogin", answer);
    EXPECT_EQ(Text("sdk:IsSupportSwitchLogin()"), support);
  }
}

TEST_F(AndroidAdapters, ThePublishersLogoutHoldsReconnectsUntilTheGameStringIsRead) {
  StartChannel("alofaruxo_and_hestov");
  Run("sdk:LoginOut()");
  EXPECT_TRUE(reconnectHeld());
  // Reading the string is what releases the hold, so the flag is checked on both sides of it.
  EXPECT_EQ(Text("sdk:GetGameStr()"), "2434");
  EXPECT_FALSE(reconnectHeld());

  // The callback given with the purchase is heard, not the one set beforehand. OnMessage is called
  // directly, without the activity.
  Run("sdk:SetSdkMmaiCallBack(Note 'adapter paid') sdk:Mmai('', Note 'paid') sdk:OnMessage('mmaiSuccess')");
  EXPECT_EQ(Heard(), "paid");

  // The activity's answer counts until the row gets a channel id of its own: 7 first, then 9.
  activity->Answer("GetSubChannelID", 7);
  EXPECT_EQ(Text("sdk:GetSubChannelId()"), "7");
  Run("GameConfig.instance.platformData.channelId = 9");
  EXPECT_EQ(Text("sdk:GetSubChannelId()"), "9");

  AddAdapter("ALofaESDKHelper");
  Run("adapter:SwitchAccount()");
  EXPECT_EQ(Calls(), "switchLogin()");
  EXPECT_EQ(Text("adapter:GetGameStr()"), "152");
}

TEST_F(AndroidAdapters, TheActivitysFamilyReplacesTheRowsOnlyUnderTheNewApiAndNeverTheAdapter) {
  // The old API has to come first: the table's row outlives Stop(), and the new API rewrites it.
  for (const auto& [newApi, family] : {std::pair{false, "en_and"}, {true, "yotr"}, {true, "yotr"}}) {
    AssetConst::isUseNewAPI = newApi;
    // Installed before Start, in which the facade is created and asks for the family.
    DesktopActivity::Install()->Answer("GetPlatformId", 0);
    Start("en_and_release");
    EXPECT_EQ(GameConfig::instance()->strPlatformId(), family);
    // The second facade under the new API finds the row rewritten by the first, and still takes the table's adapter.
    EXPECT_EQ(SDKHelper::instance()->sdkParent()->GetClass().name(), "KrEnAndSDKHelper");
    Stop();
  }
}

TEST_F(AndroidAdapters, TheBridgeAnswersForTheDeviceAndTheStore) {
  StartAndroid("en_and_release");
  Run("adapter = sdk.sdkParent");
  Device::SetBatteryLevel(0.5f);
  EXPECT_EQ(Text("sdk:GetBatteryLevel()"), "50.0");
  Application::SetReachability(Reachability::LocalNetwork);
  EXPECT_EQ(Text("sdk:GetSignalStrength()"), "-1.0");
  // '73.9' is stored as 73.0, its fraction dropped. The other three are no usable numbers and
  // leave that value alone.
  Run("for _, strength in ipairs{'73.9', 'weak', 'NaN', '1e30'} do sdk:OnSignalStrengthsChanged(strength) end");
  EXPECT_EQ(Text("sdk:GetSignalStrength()"), "73.0");
  EXPECT_THAT(Text("sdk:GetAppVersion()"), testing::MatchesRegex("[0-9]+"));

  activity->Answer("getAbsoluteAssetPathBySplitNum", "/packs/1");
  activity->Answer("isExistInAssetPackBySplitNumAndPath", true);
  activity->Answer("callStringMethod", R"({"exits":"true","result":"r"})");
  VersionMgr::SPLIT_NUM = 4;
  Calls();
  // The adapter adds "/and" to the pack's folder and puts it before the path it asks for, so '/x'
  // is sent as /and/x.
  EXPECT_EQ(Text("adapter:getAbsoluteAssetPathBySplitNum(1)"), "/packs/1/and");
  EXPECT_EQ(Text("adapter:isExistInAssetPackBySplitNumAndPath(1, '/x')"), "true");
  EXPECT_EQ(Text("sdk:GetCallStringMethodResult('a', 'b', 'c')"), "r");
  Run("adapter:reqestDownLoadAllAssetPacks()");
  EXPECT_EQ(Calls(),
            "getAbsoluteAssetPathBySplitNum(1) isExistInAssetPackBySplitNumAndPath(1, /and/x) "
            "callStringMethod(a, b, c) reqestDownLoadAllAssetPacks(4)");

  std::string opened;
  Application::urlOpened().Add([&](const std::string& url) { opened += url; });
  Run("sdk:UpdateApp('http://page/')");
  // Here a 2 is enough to hand the update to the activity, although the switch probe takes it for
  // a no. Before that the page was opened as a link.
  activity->Answer("isSupportFunc", 2);
  Run("sdk:UpdateApp('http://store/')");
  EXPECT_EQ(opened, "http://page/");
  EXPECT_THAT(Calls(), HasSubstr("UpdateApp(http://store/)"));
}

TEST_F(AndroidAdapters, ScriptsReachStaticJavaMembers) {
  StartAndroid("en_and_release");
  const auto statics = std::make_shared<DesktopObject>();
  statics->Define("echo", [](const JavaValue::Array& arguments) { return JavaValue(arguments).ToText(); });
  AndroidActivity::RegisterClass("com.example.Tools", statics);

  // 1 << 40 does not fit into 32 bits, so a conversion through a 32-bit integer would lose it.
  Run("adapter = sdk.sdkParent adapter:SetStaticFieldInJava('com.example.Tools', 'big', 1 << 40)");
  EXPECT_EQ(statics->GetField("big"), JavaValue(int64_t{1} << 40));
  EXPECT_EQ(Text("adapter:GetStaticFieldInJava('com.example.Tools', 'big') >> 40"), "1");
  // The parameter types and the values arrive as two lists, as echo shows.
  EXPECT_EQ(Text("adapter:CallStaticMethodInJava('com.example.Tools', 'echo', {'int', 'String'}, {7, 'x'})"),
            "[[int, String], [7, x]]");
  EXPECT_EQ(Text("adapter:GetAndroidJavaClass('com.example.Tools'):Call('echo', true, {1})"), "[true, [1]]");
  EXPECT_THROW(Run("adapter:GetAndroidJavaClass('com.example.Missing')"), Error);
  // A table that contains itself has no finite Java value, so the conversion must raise and not
  // recurse forever.
  EXPECT_THROW(Run("local t = {} t[1] = t adapter:SetStaticFieldInJava('com.example.Tools', 'loop', t)"), Error);
}

TEST_F(AndroidAdapters, AStorageRootIsCreatedOnlyBelowAFolderThatExists) {
  // Elsewhere the roots are probed for in the machine's own folders.
  BehaveAs(Platform::Editor);
  const TempDir card;
  // The leading slash is dropped because the path is handed over in parts and joined again below
  // the root.
  const std::string root = card.path().substr(1);
  // The folder above "files" does not exist here, so there is no root. In the next call it is the
  // card itself.
  EXPECT_EQ(AndroidSDKParent::GetPersistentDataPath({root, "missing", "files"}), std::nullopt);
  EXPECT_EQ(AndroidSDKParent::GetPersistentDataPath({root, "files"}), card / "files");
  EXPECT_THAT(files::ListFiles(card.path(), files::Depth::Recursive), testing::IsEmpty());

  const std::string saved = Application::persistentDataPath() + "/saved.txt";
  files::WriteWhole(saved, "x");
  EXPECT_EQ(AndroidSDKParent::GetPersistentFile("saved.txt"), saved);
  EXPECT_EQ(AndroidSDKParent::GetPersistentFile("lost.txt"), std::nullopt);
}

}  // namespace
}  // namespace kelt::test
