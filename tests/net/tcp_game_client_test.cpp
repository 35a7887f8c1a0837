/*
 * Runs TcpGameClient against servers that refuse, fall silent, reset or send garbage, and checks
 * which events it reports and what state it is left in. Listen routes packets and status events
 * into heard, and an exact match on what Hear returns also shows that nothing else had been
 * reported by then. Explicit steps of the clock bring on heartbeats and end the cool-down after
 * the last failed attempt.
 */
#include "net/tcp_game_client.h"

#include <fcntl.h>

#include <thread>

#include "app/engine.h"
#include "net/ipv6_support_midleware.h"
#include "net/tcp_scene_game_client.h"
#include "net_fixture.h"
#include "platform/base/files.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TcpGameClientTest : public NetTest {
 protected:
  TcpGameClientTest() { Listen(client); }

  // Returns once the first heartbeat is out, so that the client is at rest.
  TcpPeer Connect() {
    client.Connect("127.0.0.1", server.port(), 1);
    EXPECT_THAT(Hear(1), ElementsAre("event_connection_succeed"));
    TcpPeer peer = server.Accept();
    EXPECT_EQ(peer.Read(14), Frame(266, 0, "\x80"));
    return peer;
  }

  // Names the flags that are set and ends with the count of reconnect attempts, as in "connecting
  // 0".
  std::string Flags() const {
    return fmt::format("{}{}{}{}", client.isConnected() ? "connected " : "",
                       client.GetConnecting() ? "connecting " : "", client.GetReconnecting() ? "reconnecting " : "",
                       client.GetReconnectedNum());
  }

  TcpServer server;
  // Declared after server, so it is destroyed first, while the server still runs.
  TcpGameClient client{"game"};
};

TEST_F(TcpGameClientTest, HeartbeatsLeaveTheStampsAloneAndAReconnectStartsThemAfresh) {
  TcpPeer peer = Connect();
  EXPECT_EQ(client.SendString(7, "a"), 2);
  EXPECT_EQ(ReadRequestFrame(peer), "7/2 a");
  Step(1, 3.01);
  EXPECT_EQ(peer.Read(14), Frame(266, 0, "\x80"));
  EXPECT_EQ(client.SendBytes(7, std::nullopt), 3);
  EXPECT_EQ(ReadRequestFrame(peer), "7/3 \x80");
  // Leaves two things for the reconnect to discard: 9 as the latest stamp of command 7, which
  // would make the later 2 stale, and 20 bytes of a 25-byte frame.
  peer.Write(Frame(7, 9, "high") + Frame(7, 10, "half a frame").substr(0, 20));
  EXPECT_THAT(Hear(1), ElementsAre("7 high"));
  EXPECT_NEAR(client.netDelay(), 3010, 50);

  client.forceReconnect("asked for");
  peer = server.Accept();
  peer.Write(Frame(7, 2, "low"));
  EXPECT_THAT(Hear(2), ElementsAre("event_reconnection_succeed", "7 low"));
  EXPECT_EQ(client.SendString(7, "b"), 2);
}

TEST_F(TcpGameClientTest, ARequestNeverWaitsForAServerThatIsNotReading) {
  TcpPeer peer = Connect();
  const std::string body(1 << 20, 'x');
  // Nobody reads these twelve MiB yet, so SendString has to return without waiting for them to
  // leave. The heartbeat that falls due meanwhile must not land inside a frame.
  for (int i = 0; i < 12; ++i) client.SendString(i, body);
  Step(1, 3.01);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(ReadRequestFrame(peer) == fmt::format("{}/{} {}", i, i + 2, body));
}

TEST_F(TcpGameClientTest, AnImpossibleLengthOrAResetCausesOneReconnect) {
  TcpPeer peer = Connect();
  // 65546 is one above the largest length allowed, 9 header bytes plus a body of 65536.
  for (const int length : {-1, INT32_MIN, 65546, INT32_MAX}) {
    peer.Write(Header(length, 5));
    EXPECT_THAT(Hear(1), ElementsAre("event_reconnection_succeed")) << length;
    peer = server.Accept();
  }
  peer.Read(14);
  peer.Reset();
  EXPECT_THAT(Hear(1), ElementsAre("event_reconnection_succeed"));
  EXPECT_EQ(Flags(), "connected 0");
}

TEST_F(TcpGameClientTest, AServersLastWordsArriveAndOnlyARequestReconnects) {
  // The returned peer is a temporary that ends with this statement, so the connection closes right
  // behind the frame.
  Connect().Write(Frame(9, 0, "kicked"));
  EXPECT_THAT(Hear(1), ElementsAre("9 kicked"));
  client.dotCutNet = true;
  ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }, 3));
  EXPECT_THAT(Hear(1), ElementsAre("event_send_fail"));
  EXPECT_EQ(Flags(), "0");
  EXPECT_EQ(server.connectionCount(), 1);

  client.SendString(1, "dropped");
  EXPECT_THAT(Hear(1), ElementsAre("event_reconnection_succeed"));
  EXPECT_THAT(Engine::GetLogError(), HasSubstr("send offlined: _className:game\n"));
}

TEST_F(TcpGameClientTest, AFailedRequestIsReportedBeforeItsReconnect) {
  Connect();
  client.Close();
  // The flag claims a connection that Close has ended, so the request gets as far as sending and
  // fails there.
  client.SetIsConnectSuccess(true);
  client.SendString(1, "has no socket to go to");
  EXPECT_THAT(Hear(2), ElementsAre("event_send_fail", "event_reconnection_succeed"));
}

TEST_F(TcpGameClientTest, AfterTheLastAttemptOnlyScriptsStartAnother) {
  client.Connect("127.0.0.1", TcpServer::RefusingPort(), 1);
  EXPECT_THAT(Hear(1), ElementsAre("event_connection_timeout"));
  EXPECT_EQ(Flags(), "0");
  client.SendString(1, "");
  EXPECT_THAT(Hear(1), ElementsAre("event_connection_timeout"));
  EXPECT_EQ(Flags(), "1");
  // The request before used up the one reconnect attempt, so this one fails without another, sets
  // the count back to 0 and leaves both flags up for the cool-down.
  client.SendString(1, "");
  EXPECT_THAT(Hear(1), ElementsAre("event_connection_fail"));
  EXPECT_EQ(Flags(), "connecting reconnecting 0");

  Step(1, 3.01);
  // The cool-down has cleared reconnecting but not connecting, and that flag still keeps a request
  // from starting an attempt.
  client.SendString(1, "");
  Step();
  EXPECT_EQ(Flags(), "connecting 0");
  EXPECT_TRUE(heard.empty());
  Connect();
}

TEST_F(TcpGameClientTest, ANewAttemptCancelsTheCoolDown) {
  Connect();
  client.Close();
  client.SetReconnectedNum(1);
  client.SendString(1, "");
  EXPECT_THAT(Hear(1), ElementsAre("event_connection_fail"));
  client.forceReconnect("");
  EXPECT_THAT(Hear(1), ElementsAre("event_reconnection_succeed"));
  // Set by hand after the new attempt has succeeded, the flag would be cleared by a cool-down that
  // was still running.
  client.SetReconnecting(true);
  Step(1, 3.01);
  EXPECT_TRUE(client.GetReconnecting());
}

TEST_F(TcpGameClientTest, AnAttemptThatCannotStartIsReportedAndTheProbeMayTranslateIt) {
  TcpSceneGameClient scene("any name");
  Listen(scene);
  // The .invalid domain is reserved and does not resolve, so the attempt fails before there is an
  // address to connect to.
  scene.Connect("game.invalid", server.port(), 1);
  EXPECT_THAT(Hear(1), ElementsAre("event_scene_connection_timeout"));
  EXPECT_FALSE(scene.GetConnecting() || scene.GetReconnecting());

  IPv6SupportMidleware::GetIPv6 = [](const std::string&) { return "127.0.0.1&&ipv6"; };
  scene.Connect("game.invalid", server.port(), 1);
  EXPECT_THAT(Hear(1), ElementsAre("event_scene_connection_succeed"));
}

TEST_F(TcpGameClientTest, AnAbandonedAttemptReportsNothing) {
  for (int i = 0; i < 50; ++i) client.Connect("127.0.0.1", TcpServer::RefusingPort(), 1);
  TcpPeer peer = Connect();
  peer.Write(Frame(1, 0, "only this"));
  EXPECT_THAT(Hear(1), ElementsAre("1 only this"));
}

TEST_F(TcpGameClientTest, RandomBytesNeverSpoilTheNextConnection) {
  Random random(1);
  for (int round = 0; round < 40; ++round) {
    // Half of the rounds get past the length check.
    const TcpServer noisy(
        [noise = (round % 2 ? Header(random.Range(0, 3000), 1, true) : "") + RandomText(random, 2000)](TcpPeer& peer) {
          // The noise goes to the first connection alone; a client that reconnects finds a quiet
          // server, so the round can end.
          peer.Write(peer.index() == 0 ? noise : "");
          peer.ReadToEnd();
        });
    client.Connect("127.0.0.1", noisy.port(), 1);
    Hear(1);
    client.Close();
    client.SetReconnecting(false);
    heard.clear();
    Connect().Write(Frame(2, 0, "intact"));
    ASSERT_THAT(Hear(1), ElementsAre("2 intact"));
  }
}

TEST_F(TcpGameClientTest, AThousandStormyRoundsLeaveNoThreadsOrDescriptors) {
  const TcpServer fickle([](TcpPeer& peer) {
    Random random(peer.index());
    for (int beats = random.Range(0, 4); beats > 0; --beats) peer.Write(Frame(3, 0, peer.Read(7)));
    if (random.Range(0, 2) == 0) peer.Reset();
  });
  const auto resources = [] {
    int descriptors = 0;
    // F_GETFD fails for a number that is not open, so this counts the open descriptors. The
    // folders under task are the threads of the process.
    for (int number = 0; number < 4096; ++number) descriptors += fcntl(number, F_GETFD) != -1;
    return std::pair(files::ListFolders("/proc/self/task").size(), descriptors);
  };
  const auto before = resources();

  Random random(2);
  const auto dawdle = [&] {
    while (random.Range(0, 3) > 0) {
      std::this_thread::yield();
      Step(1, random.Range(0, 20) == 0 ? 20 : 0.01);
    }
  };
  for (int round = 0; round < 1000; ++round) {
    // Even rounds wait without stepping frames until the attempt is over; odd ones send while it
    // may still be under way.
    client.Connect("127.0.0.1", fickle.port(), 1);
    while (round % 2 == 0 && client.GetConnecting() && !client.GetReconnecting()) std::this_thread::yield();
    client.SendString(1, "first");
    dawdle();
    client.forceReconnect("");
    dawdle();
    client.SendString(1, "second");
    client.Close();
  }
  EXPECT_THAT(heard, testing::Contains("event_reconnection_succeed"));
  // Threads may still be ending after the last Close, so the counts are awaited instead of
  // compared once.
  EXPECT_TRUE(WaitUntil([&] { return resources() == before; }));
}

}  // namespace
}  // namespace kelt::test
