/*
 * Drives the SDKHelper facade from Lua and from simulated activity messages, and checks which
 * script actions run, in which order. Note 'x' makes an action that records x with its arguments,
 * and Heard() hands over what was recorded since it was last asked. An activity that answers a
 * call leaves the outcome open until a message arrives, whereas without a channel the outcome
 * follows at once. Other tests watch effects outside the scripts: the log, update progress, HTTP
 * requests and packets to the game server.
 */
#include "sdk/sdk_helper.h"

#include <thread>

#include "app/engine.h"
#include "app/log_help.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "net/abstract_tcp_client.h"
#include "net/packets/frame.h"
#include "platform/base/device.h"
#include "sdk/channel_test.h"
#include "support/http_server.h"
#include "update/version_mgr.h"

namespace kelt::test {
namespace {

using Facade = ChannelTest;
using testing::HasSubstr;

TEST_F(Facade, WithoutAChannelLoginFailsAndEverythingElseSucceedsAtOnce) {
  Start("yotrTest");
  // The adapter's action comes before the payment's own, which still sees dotCutNet set. The late
  // MmaiFaild then reaches both failure actions, although the payment has already succeeded.
  Run(R"(
    sdk:AutoLogin()
    sdk:SetSdkMmaiCallBack(Note 'adapter paid', Note 'adapter unpaid')
    sdk:Mmai('{}', function() Note 'paid while held' (TcpGameClientForLua.dotCutNet) end, Note 'unpaid')
    sdk:CallAD(Note 'watched')
    sdk:SwitchLogin(Note 'switched')
    sdk:MmaiFaild('why'))");
  EXPECT_EQ(Heard(),
            "failure, adapter paid(), paid while held(true), watched(), switched, adapter unpaid(why), unpaid(why)");
  EXPECT_FALSE(reconnectHeld());
  EXPECT_EQ(Text("sdk:GetCallStringMethodResult('a', 'b', '{}')"), "nil");
}

TEST_F(Facade, ASecondFacadeDestroysItself) {
  Start("yotrTest");
  const Ref<SDKHelper> first = SDKHelper::instance();
  const Ref<SDKHelper> second = SceneObject::Create()->AddComponent<SDKHelper>();
  Step();
  // The reference turns false once its component is destroyed, which is why a frame passes first.
  EXPECT_FALSE(second);
  EXPECT_EQ(SDKHelper::instance(), first);
  EXPECT_TRUE(first->sdkParent());
}

TEST_F(Facade, WithoutAWritableFolderTheCacheStaysWhereItIs) {
  Start("yotrTest");
  // The existing facade has to go first, or the new one would destroy itself as a duplicate.
  DestroyImmediate(SDKHelper::instance());
  const std::string cache = AssetConst::localCacheURI;
  Application::Configure({.platform = Platform::Editor, .dataPath = folder / "app"});
  SceneObject::Create()->AddComponent<SDKHelper>();
  EXPECT_EQ(AssetConst::localCacheURI, cache);
  EXPECT_TRUE(log.Contains(LogKind::Error, "no writable folder"));
}

TEST_F(Facade, MessagesRunTheScriptsActions) {
  StartAndroid("en_and_release");
  activity->Answer("Mmai");
  Run("sdk:SetLoginCancel(Note 'cancel') sdk:SetComMsgToLuaCallBack(Note 'lua') sdk:OnMessage(nil)");
  // Each message is paired with the notes it must cause. A msg_common message reaches the Lua
  // action behind an added "msgtolua::" prefix, and "msg_common::msgtolua::x" reaches it a second
  // time as sent. Message names are case-sensitive, so "LoginSuccess" does nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"loginSuccess::more::parts", "success"},
      {"loginFail", "failure"},
      {"loginCancel", "cancel"},
      {"msgtolua::MSG_update_unpack::SUCC::", "lua(msgtolua::MSG_update_unpack::SUCC::)"},
      {"msg_common::msgtolua::x", "lua(msgtolua::msg_common::msgtolua::x), lua(msg_common::msgtolua::x)"},
      {"msg_common", "lua(msgtolua::msg_common)"},
      {"bindSuccess", ""},
      {"LoginSuccess", ""},
  };
  for (const auto& [message, heard] : cases) {
    SDKHelper::instance()->OnMessage(message);
    EXPECT_EQ(Heard(), heard) << message;
  }

  for (const auto& [message, stopped] : {std::pair{"::1", "true"}, {"", "true"}, {"::0", "false"}}) {
    SDKHelper::instance()->OnMessage(std::string("stopGameUpdate") + message);
    EXPECT_EQ(Text("sdk.isNeedStopGameUpdate"), stopped);
  }

  // The activity answers Mmai here, so the payment stays open and holds off reconnecting. The
  // failure message ends that hold without running the unpaid action.
  Run("sdk:Mmai('{}', Note 'paid', Note 'unpaid')");
  EXPECT_TRUE(reconnectHeld());
  Run("sdk:OnMessage('mmaiFail::no money')");
  EXPECT_EQ(Heard(), "");
  EXPECT_FALSE(reconnectHeld());

  // An error inside the paid action must not leave the hold in place.
  Run("sdk:Mmai('{}', function() error('broken') end) sdk:OnMessage('mmaiSuccess')");
  EXPECT_FALSE(reconnectHeld());

  Run("sdk:OnMessage('onSdkExit')");
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(Facade, AMessageFromAnotherThreadRunsOnTheMainThread) {
  StartAndroid("alofa_and");
  const std::string permission = "android.permission.BLUETOOTH_CONNECT";
  Device::RevokePermission(permission);
  // Empty means that the handler hasn't run yet, which differs from false, a run on the wrong
  // thread.
  std::optional<bool> onMainThread;
  SDKHelper::instance()->SetLoginHandler([&] { onMainThread = Application::IsMainThread(); }, nullptr);

  // Joining guarantees that the message has been sent before the next check, so an empty value
  // proves that it waits for a frame.
  std::thread([&] { activity->Send("loginSuccess"); }).join();
  EXPECT_EQ(onMainThread, std::nullopt);
  Step();
  EXPECT_EQ(onMainThread, true);
  EXPECT_TRUE(Device::HasPermission(permission));
}

TEST_F(Facade, AssetPackMessagesMoveTheProgressAndMalformedOnesAreDropped) {
  Start("yotrTest");
  HttpServer server;
  // The reply stalls before its head, so the download stays open and the progress must come from
  // the messages.
  server.Route("/package", Reply{.stallBeforeHead = true});
  VersionMgr& update = VersionMgr::instance();
  std::string progress;
  const auto onProgress = [&](int64_t done, int64_t total) { progress = fmt::format("{}/{}", done, total); };
  update.HandleResPackage(server.Url("/package"), folder / "package", onProgress, {}, {}, {}, false, 4096, 0, 1, false);
  update.Step();
  Await([&] { return !server.requests().empty(); });

  // The name contains "::" and must not split the JSON. One count is a string and the other a
  // number, and both exceed a signed 32-bit integer.
  const auto send = [](const std::string& rest) { SDKHelper::instance()->OnMessage("msg_common::assetpack" + rest); };
  send(
      R"(::{"status_name":"DOWNLOADING","name":"a::b","bytesDownloaded":"3000000000","totalBytesToDownload":5000000000})");
  // Seven malformed messages give seven "dropped" entries. They must neither change the progress
  // seen after the next Step nor set aab_error, not even "_error" without a text.
  for (const char* malformed : {"", "::", "::[]", "::{}", "_error", R"(::{"status_name":"DOWNLOADING","name":"a"})",
                                R"(::{"status_name":"DOWNLOADING","name":"a","bytesDownloaded":"x"})"}) {
    send(malformed);
  }
  EXPECT_EQ(log.Count("dropped"), 7);
  update.Step();
  EXPECT_EQ(progress, "3000000000/5000000000");
  EXPECT_FALSE(SDKHelper::aab_error);

  send(R"(::{"status_name":"PENDING","name":"a"})");
  // The error text has a "::" of its own and must arrive whole.
  send("_error::std::bad_alloc");
  EXPECT_TRUE(SDKHelper::aab_error);
  EXPECT_THAT(Engine::GetLogError(), HasSubstr("SDKHelper:OnMsgCommonCB() NOT_INSTALLED"));
  EXPECT_THAT(Engine::GetLogError(), HasSubstr("assetpack_error:std::bad_alloc"));
}

TEST_F(Facade, AnEventMessageReachesTheAccountService) {
  HttpServer server;
  ProjectSettings::Set("PlatformData.host", server.Url());
  Start("yotrTest");
  SceneObject::Create()->AddComponent<LogHelp>();
  // The first message has no data part and accounts for the one dropped entry. The values of the
  // second become param1 and param2 in order, with the number 2 sent as text.
  Run(R"(sdk:OnMessage('MSG_SEND_TO_SERVER::lost') sdk:OnMessage('MSG_SEND_TO_SERVER::share::{"to":"a::b","n":2}'))");
  Await([&] { return !server.requests("/log/log").empty(); });
  const ServedRequest event = server.requests().at(0);
  EXPECT_EQ(event.field("param1"), "a::b");
  EXPECT_EQ(event.field("param2"), "2");
  EXPECT_EQ(log.Count("dropped"), 1);
}

TEST_F(Facade, ASwitchRunsItsActionOnceAndThenLogsOutOfTheGameServer) {
  StartAndroid("alofa_and");
  activity->Answer("logout");
  TcpServer server;
  AbstractTcpClient& game = AbstractTcpClient::GetIns("game");
  game.Connect("127.0.0.1", server.port(), 1);
  TcpPeer peer = server.Accept();
  Await([&] { return game.isConnected(); });

  // The first action sets another while it runs. Three messages then yield "first, second", so an
  // action is used up when it runs and the newly set one isn't lost with it.
  Run("sdk:SwitchLogin(function() Note 'first' () sdk:SwitchLogin(Note 'second') end)");
  Run("sdk:OnMessage('onSwitchAccount') sdk:OnMessage('loginOut') sdk:OnMessage('onSwitchAccount')");
  EXPECT_EQ(Heard(), "first, second");

  // Starting from a heartbeat makes the loop read at least one packet, and it then skips
  // heartbeats until another command comes. The header is read first because it gives the size of
  // the body.
  Packet request{.cmd = kHeartbeatCommand};
  while (request.cmd == kHeartbeatCommand) {
    const FrameHeader header = FrameHeader::Read(AsBytes(peer.Read(HEAD_SIZE)));
    request = Packet::Decode(header, AsBytes(peer.Read(static_cast<size_t>(header.body_size()))));
  }
  EXPECT_EQ(request.cmd, 263);
  EXPECT_EQ(request.body, (Bytes{0x81, 0xA1, 't', 0x00}));
}

TEST_F(Facade, ConsentIsGivenByDefaultByTheStoreOrByThePlayer) {
  StartAndroid("alofa_and");
  activity->Answer("SetPrivaryStatu");
  for (const auto& [byDefault, agreed] : {std::pair{"", "true"}, {"yes", "true"}, {"no", "false"}}) {
    activity->Answer("GetMetaString", byDefault);
    EXPECT_EQ(Text("sdk.agreePrivary"), agreed) << byDefault;
  }
  // The store's answer is still "no" from the loop, so the player's choice has to override it.
  Run("sdk:SetPrivaryStatu(true)");
  EXPECT_EQ(Text("sdk.agreePrivary"), "true");
  Run("sdk.agreePrivary = false");
  EXPECT_EQ(Text("sdk.agreePrivary"), "false");
  // Writing the stored value directly shows that the property reads it afresh.
  Util::SetInt("agreePrivacy", 1);
  EXPECT_EQ(Text("sdk.agreePrivary"), "true");
}

TEST_F(Facade, OrdersMessagesAndGenericCallsAreLoggedWithoutTheirSecrets) {
  for (const char* edition : {"yotrTest", "en_and_release", "bdravik_pc", "fusiondravik_PC"}) {
    StartAndroid(edition);
    // The second order lacks its closing quote and brace, so its secret must stay out of the log
    // even though the JSON can't be parsed.
    Run(R"(
      sdk:Mmai('{"itemId":"gem","extension":"SECRET"}')
      sdk:Mmai('{"itemId":"gem","extension":"SECRET')
      sdk:OnMessage('loginSuccess::SECRET')
      sdk:OnMessage('msg_common::bind::{"token":"SECRET"}')
      sdk:CallStringMethod('Account', 'bind', '{"sign":"SECRET"}')
      sdk.sdkParent:common_fun_void('setToken', 'SECRET', '')
      sdk.sdkParent:common_fun_int('store', 'appKey', 'SECRET'))");
    Stop();
  }
  EXPECT_TRUE(log.Contains(R"(SDKHelper:Mmai() mmaiData:{"itemId":"gem","extension":"***"})"));
  // The log is checked after the loop, so this covers all four editions.
  EXPECT_THAT(log.text(), Not(HasSubstr("SECRET")));
}

}  // namespace
}  // namespace kelt::test
