/*
 * Runs a WebTcpClient against a WebSocket server inside the test process and compares the lines
 * that Hear gathers from the client. Connect opens the client's link and hands back the server's
 * newest peer, through which a test sends frames, raw socket bytes or a close. The first tests
 * cover frame sizes, order and damage; the later ones cover reconnecting, kinds of ending, the
 * heartbeat and the TLS gateway.
 */
#include "net/web_tcp_client.h"

#include "app/game_config.h"
#include "app/logger.h"
#include "net_fixture.h"
#include "sdk/platform_data.h"
#include "support/web_socket_server.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;

class WebTcpClientTest : public NetTest {
 protected:
  WebTcpClientTest() { Listen(client); }

  WebSocketPeer Connect() {
    client.Connect("127.0.0.1", server.port(), 1);
    EXPECT_THAT(Hear(1), ElementsAre("event_connection_succeed"));
    return server.peers().back();
  }

  WebSocketServer server;
  WebTcpClient client{"game"};
};

TEST_F(WebTcpClientTest, DeliversOneFramePerMessageAndDropsTheMalformed) {
  WebSocketPeer peer = Connect();
  client.SendString(7, "ask");
  ASSERT_TRUE(WaitUntil([&] { return !server.messages().empty(); }));
  EXPECT_THAT(server.messages(), ElementsAre(WebSocketMessage{Frame(7, 2, "ask")}));

  Random random(1);
  const std::string largest = RandomText(random, 65536);
  const std::string beyondTheRing(3'000'000, 'z');
  peer.SendText(Frame(1, 0, ""));
  // The first header number counts 9 bytes besides the body: 12 goes with "bad", and 9 means an
  // empty body, heard as nil. A length of 8 or -1, or 20 with nothing behind it, is dropped, and
  // so is a body of 65,537 bytes. Frame(7, 3) follows Frame(7, 5) and is not heard either.
  for (const std::string& message :
       {Frame(266, 0, "beat"), Frame(7, 5, "a"), Frame(7, 3, "stale"), std::string("short"), Header(8, 1),
        Header(-1, 1), Header(20, 1), Frame(1, 0, largest + "!"), Header(12, 1, true) + "bad", Header(9, 2),
        Frame(3, 0, largest), CompressedFrame(4, 0, beyondTheRing), CompressedFrame(5, 0, "b")}) {
    peer.SendBytes(message);
  }
  // Compared with == so that a failure does not print megabytes of text.
  EXPECT_TRUE((Hear(5) == Lines{"7 a", "2 nil", "3 " + largest, "4 " + beyondTheRing, "5 b"}));
}

TEST_F(WebTcpClientTest, ReassemblesSplitAndPackedFrames) {
  WebPacketBuffer framer(client);
  const std::string stream =
      Frame(1, 0, "one") + Header(12, 2, true) + "bad" + Header(9, 3) + CompressedFrame(4, 0, "4");
  for (size_t size = 1; size <= stream.size(); size += 6) {
    // The bad length discards the whole chunk, so the stream that follows must begin on a fresh
    // header in each round.
    framer.TryGetSocketData(AsBytes(Header(-1, 9) + "dropped with the header"));
    for (size_t at = 0; at < stream.size(); at += size) framer.TryGetSocketData(AsBytes(stream.substr(at, size)));
    EXPECT_THAT(Hear(3), ElementsAre("1 one", "3 nil", "4 4")) << size;
  }
}

TEST_F(WebTcpClientTest, AReconnectLeavesTheOldSocketAndItsQueuedBodiesBehind) {
  WebSocketPeer old = Connect();
  old.SendBytes(Frame(1, 0, "left in the ring"));
  // Sent after the frame on the same socket, so once the client logs this one, the frame has
  // arrived too.
  old.SendBytes("a marker");
  // Announces a binary message of 125 bytes but sends 15, which leaves the old socket in the
  // middle of a message.
  old.tcp().Write("\x82\x7d half a message");
  // Reads the socket without running a frame, which would drain the queue.
  Logger::level = Logger::LogLevel::INFO;
  while (!log.Contains("holds no frame")) FrameLoop::On(FramePhase::Poll)();
  client.forceReconnect("");
  EXPECT_THAT(Hear(1), ElementsAre("event_reconnection_succeed"));

  // The late end of the old socket must not count as the end of the new one.
  old.tcp().Close();
  server.peers().back().SendBytes(Frame(2, 0, "intact"));
  EXPECT_THAT(Hear(1), ElementsAre("2 intact"));
  EXPECT_TRUE(client.isConnected());
}

TEST_F(WebTcpClientTest, OnlyAnAbnormalEndIsADisconnect) {
  Connect().SendClose(1000);
  ASSERT_TRUE(WaitUntil([&] { return !client.isConnected(); }));
  Connect().SendClose(4000);
  EXPECT_THAT(Hear(1), ElementsAre("event_disconnect"));

  client.Connect("no host", 1, 1);
  EXPECT_THAT(Hear(1), ElementsAre("event_connection_timeout"));
  client.forceReconnect("");
  EXPECT_THAT(Hear(1), ElementsAre("event_connection_timeout"));
  EXPECT_FALSE(client.GetReconnecting() || client.GetConnecting());
}

TEST_F(WebTcpClientTest, RandomBytesNeverSpoilTheNextConnection) {
  Random random(1);
  for (int round = 0; round < 20; ++round) {
    WebSocketPeer peer = Connect();
    for (int i = 0; i < 20; ++i) peer.SendBytes(Header(random.Range(0, 60), 1, i % 2) + RandomText(random, 30));
    peer.tcp().Write(RandomText(random, 100));
    peer.tcp().Close();
    ASSERT_TRUE(WaitUntil([&] { return !client.isConnected(); }));
    // Drops whatever the random frames delivered and the ending caused, because Connect expects to
    // hear its success alone.
    heard.clear();
    Connect().SendBytes(Frame(2, 0, "intact"));
    ASSERT_THAT(Hear(1), ElementsAre("2 intact"));
  }
}

TEST_F(WebTcpClientTest, BeatsAtFractionsOfASecondAndCountsSilenceFromTheFirstPacket) {
  AbstractTcpClient::mHeartbeatDelay = 450;
  WebTcpClient quick("scene");
  Listen(quick);
  quick.Connect("127.0.0.1", server.port(), 1);
  Hear(1);
  // 202 steps of 0.1 s are 20.2 s: 44 beats at exactly 450 ms, or 40 if each waits for a whole
  // step. With "last" added, both fit 43 ± 3.
  Step(202, 0.1);
  quick.SendString(1, "last");
  ASSERT_TRUE(
      WaitUntil([&] { return !server.messages().empty() && server.messages().back().data == Frame(1, 2, "last"); }));
  EXPECT_NEAR(server.messages().size(), 43, 3);
  EXPECT_EQ(server.peers().size(), 1u);

  server.peers()[0].SendBytes(Frame(1, 0, "a"));
  Hear(1);
  // 16 s of silence after a packet bring a reconnection, though the 20.2 s before the first packet
  // did not.
  Step(160, 0.1);
  EXPECT_THAT(Hear(1), ElementsAre("event_scene_reconnection_succeed"));
}

TEST_F(WebTcpClientTest, AnEditionThatUpdatesOverTlsGoesThroughItsGateway) {
  const WebSocketServer gateway({}, Tls::Trusted);
  PlatformData& edition = SceneObject::Create("Config")->AddComponent<GameConfig>()->platformData();
  // The scheme counts in capitals too. Success shows that gameUrl replaced the address given to
  // Connect, of which only the 42 remains, as the path.
  edition.versionUrl = "HTTPS://updates.invalid/";
  edition.gameUrl = fmt::format("localhost:{}", gateway.port());
  client.Connect("192.0.2.1", 1, 42);
  ASSERT_THAT(Hear(1), ElementsAre("event_connection_succeed"));
  EXPECT_EQ(gateway.peers()[0].path(), "/42/");
}

}  // namespace
}  // namespace kelt::test
