/*
 * Scripts open game and scene connections through TcpGameClientForLua, while most tests here play
 * the server frame by frame. Packets and status changes come back through the functions of the
 * global SocketClientLua, which pass them on to hear. Waiting in Hear barely moves the clock, so
 * the heartbeats and time-outs are brought on by explicit steps of several seconds.
 */
#include "net/tcp_game_client_for_lua.h"
#include "net_fixture.h"
#include "platform/base/json.h"
#include "platform/web/tcp_socket.h"
#include "support/sample_server.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class LuaFacadeTest : public NetTest {
 protected:
  LuaFacadeTest() {
    Run(R"(
      SocketClientLua = {}
      function SocketClientLua.DataIn(cmd, body)
        if body == "boom" then error("script fault") end
        hear(cmd .. " " .. tostring(body))
      end
      function SocketClientLua.SceneDataIn(cmd, body) hear("scene " .. cmd .. " " .. tostring(body)) end
      function SocketClientLua.NetStatuHandler(status, message) hear(status .. message) end
      function SocketClientLua.SceneNetStatuHandler(status) hear(status) end
    )");
  }
  // The body runs before the server member is destroyed, so the clients are cleared while it still
  // exists.
  ~LuaFacadeTest() override { TcpGameClientForLua::Clear(); }

  void Connect() { Run(fmt::format("net = TcpGameClientForLua.New() net:Connect('127.0.0.1', {}, 1)", server.port())); }

  TcpServer server;
};

TEST_F(LuaFacadeTest, AScriptFollowsAConnectionFromGreetingToFailure) {
  Connect();
  TcpPeer peer = server.Accept();
  peer.Write(Frame(1, 0, "greeting"));
  EXPECT_THAT(Hear(2), ElementsAre("event_connection_succeed", "1 greeting"));
  Run(R"(net:SendStrMessage(2, '{"a":"中"}') net:SendMessage(3, nil))");
  EXPECT_EQ(ReadRequestFrame(peer), R"(2/2 {"a":"中"})");
  EXPECT_EQ(ReadRequestFrame(peer), "3/3 \x80");

  // The frame has 18 bytes, a header of 13 and a body of 5. The cuts after 5 and 14 bytes fall
  // inside the header and one byte into the body. The heartbeat sent in between is not reported to
  // the script.
  const std::string split = Frame(4, 0, "split");
  peer.Write(Frame(266, 0, "\x80") + Frame(5, 0, "joined") + split.substr(0, 5));
  EXPECT_THAT(Hear(1), ElementsAre("5 joined"));
  peer.Write(split.substr(5, 9));
  Step(3);
  // The length field counts the 9 header bytes after itself plus the body, so 9 means no body; 0
  // is taken the same way.
  peer.Write(split.substr(14) + Header(9, 6) + Header(0, 7));
  EXPECT_THAT(Hear(3), ElementsAre("4 split", "6 nil", "7 nil"));

  Random random(1);
  // This is the largest body accepted: with the 9 header bytes it gives a length of 65545, and
  // 65546 makes the client reconnect.
  const std::string largest = RandomText(random, 65536);
  const std::string inflated(500'000, 'z');
  // The three bytes that do not inflate cost their own packet and leave the connection usable. The
  // size limit applies before inflation, so 500,000 bytes may come out of a small frame.
  peer.Write(Frame(8, 0, largest) + Header(12, 9, true) + "bad" + CompressedFrame(10, 0, inflated));
  EXPECT_TRUE((Hear(2) == Lines{"8 " + largest, "10 " + inflated}));
  EXPECT_TRUE(log.Contains(LogKind::Error, "TryGetSocketData cmd 9 ,data is null!!"));

  // Stamps are compared within one command: after 11 came with 5, a 3 is stale, while another 5
  // and a 0 pass. Command 12 has no earlier stamp, so its 3 passes too.
  peer.Write(Frame(11, 5, "a") + Frame(11, 3, "stale") + Frame(11, 5, "b") + Frame(11, 0, "c") + Frame(12, 3, "d"));
  EXPECT_THAT(Hear(4), ElementsAre("11 a", "11 b", "11 c", "12 d"));

  Step(1, 15.01);
  EXPECT_THAT(Hear(1), ElementsAre("event_reconnection_succeed"));
  peer = server.Accept();
  peer.Read(14);
  server.StopListening();
  Step(1, 15.01);
  EXPECT_THAT(Hear(1), ElementsAre("event_connection_timeout"));
  Run("net:SendMessage(3, 'offline')");
  EXPECT_THAT(Hear(1), ElementsAre("event_connection_fail"));
  EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(LuaFacadeTest, DotCutNetHoldsTheTimeOutOffAndRestartsIt) {
  Run("TcpGameClientForLua.dotCutNet = true");
  Connect();
  TcpPeer peer = server.Accept();
  Hear(1);
  // The second heartbeat proves that the check after the first has passed.
  const auto twoBeats = [&](double seconds) {
    for (const double step : {seconds, 3.01}) {
      Step(1, step);
      EXPECT_EQ(peer.Read(14), Frame(266, 0, "\x80"));
    }
  };
  peer.Read(14);
  twoBeats(100);
  Run("net.dotCutNet = false");
  twoBeats(10);
  // Setting false again does not restart the count: 10 + 3.01 + 3.01 = 16.02 seconds without an
  // answer exceed the limit, which 13.01 did not.
  Run("net.dotCutNet = false");
  Step(1, 3.01);
  EXPECT_THAT(Hear(1), ElementsAre("event_reconnection_succeed"));
}

TEST_F(LuaFacadeTest, AScriptErrorDelaysTheOtherPacketsButLosesNone) {
  Connect();
  TcpPeer peer = server.Accept();
  peer.Write(Frame(1, 0, "boom") + Frame(2, 0, "next"));
  EXPECT_THAT(Hear(2), ElementsAre("event_connection_succeed", "2 next"));
  EXPECT_EQ(log.Count("script fault"), 1);
}

TEST_F(LuaFacadeTest, TheSceneIsAConnectionOfItsOwn) {
  Connect();
  TcpPeer game = server.Accept();
  Run(fmt::format("net:ConnectScene('127.0.0.1', {}, 1)", server.port()));
  TcpPeer scene = server.Accept();
  EXPECT_THAT(Hear(2), UnorderedElementsAre("event_connection_succeed", "event_scene_connection_succeed"));
  Run("net:SendSceneStrMessage(1, 'move')");
  EXPECT_EQ(ReadRequestFrame(scene), "1/2 move");
  scene.Write(Frame(1, 2, "moved"));
  EXPECT_THAT(Hear(1), ElementsAre("scene 1 moved"));

  Run("net:CloseScene() assert(net:GetIsConnectSuccess() and not net:GetIsConnectSuccessScene())");
  // The handler clears the connections while the second packet of the same write is waiting, and
  // that packet must not reach the script.
  Run("function SocketClientLua.DataIn(cmd) hear('clearing') net:Clear() end");
  game.Write(Frame(1, 0, "") + Frame(2, 0, ""));
  EXPECT_THAT(Hear(1), ElementsAre("clearing"));
  Step();
  EXPECT_THAT(Hear(0), ElementsAre());
  Run("assert(not net:GetIsConnectSuccess())");
}

TEST_F(LuaFacadeTest, TheSampleServerLogsAPlayerInAndRelaysTheScene) {
  const SampleServer sample;
  const int scenePort = sample.port("scene");

  Run(fmt::format("net = TcpGameClientForLua.New() net:Connect('127.0.0.1', {}, 1)", sample.port("game")));
  EXPECT_THAT(Hear(2), ElementsAre("event_connection_succeed", HasSubstr(R"(1 {"id":1,)")));
  Run(R"(net:SendStrMessage(100, '{"name":"Ada"}'))");
  EXPECT_THAT(Hear(1), ElementsAre(fmt::format(R"(100 {{"id":1,"name":"Ada","scenePort":{}}})", scenePort)));

  Run(fmt::format("net:ConnectScene('127.0.0.1', {}, 1)", scenePort));
  Hear(2);
  {
    // Leaving the block destroys this socket, and the server then announces with 202 that id 2 has
    // gone.
    TcpSocket other("127.0.0.1", scenePort);
    other.WaitConnected();
    other.Send(AsBytes(Frame(201, 2, Json::Object({{"text", std::string(2000, 'a')}}).Dump())));
    EXPECT_THAT(Hear(1), ElementsAre(R"(scene 201 {"text":")" + std::string(2000, 'a') + R"(","id":2})"));
  }
  EXPECT_THAT(Hear(1), ElementsAre(R"(scene 202 {"id":2})"));
}

}  // namespace
}  // namespace kelt::test
