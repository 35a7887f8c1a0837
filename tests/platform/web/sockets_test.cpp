/*
 * Tests the socket classes, and TLS in the two HTTP clients, against servers in the same process.
 * Web socket and TCP client handlers only append to a list of events; TakeEvents steps frames
 * until enough have come, then hands over and clears the list. Tests therefore read as a sequence
 * of action and expected events, and a surplus event makes the comparison fail. The last two tests
 * use the blocking TcpSocket, which needs no frames.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/web/http_client.h"
#include "platform/web/tcp_client.h"
#include "platform/web/tcp_socket.h"
#include "platform/web/web_request.h"
#include "platform/web/web_socket.h"
#include "platform/world/frame_loop.h"
#include "support/http_server.h"
#include "support/web_socket_server.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SocketsTest : public WorldTest {
 protected:
  // The handlers hold a pointer to the fixture, which outlives the sockets because those are local
  // to the test bodies.
  WebSocket::Handlers Recording() {
    return {.opened = [this] { events.push_back("opened"); },
            .received =
                [this](ByteSpan data, bool isText) {
                  events.push_back((isText ? "text " : "bytes ") + std::string(AsText(data)));
                },
            .failed = [this](const std::string&) { events.push_back("failed"); },
            .closed = [this](int code) { events.push_back(fmt::format("closed {}", code)); }};
  }

  // Returns everything that has come, which may be more than `count`, so an unexpected extra event
  // is seen by the caller.
  std::vector<std::string> TakeEvents(size_t count) {
    EXPECT_TRUE(StepUntil([&] { return events.size() >= count; }));
    return std::exchange(events, {});
  }

  std::vector<std::string> events;
};

// Answers in the kind it was asked in, so a mix-up of text and bytes shows at the client.
void Echo(WebSocketPeer& peer, const WebSocketMessage& message) {
  message.isText ? peer.SendText(message.data) : peer.SendBytes(message.data);
}

TEST_F(SocketsTest, EveryClientAcceptsOnlyATrustedCurrentCertificateForItsHost) {
  for (const Tls tls : {Tls::Trusted, Tls::SelfSigned, Tls::Expired, Tls::WrongHost}) {
    SCOPED_TRACE(static_cast<int>(tls));
    HttpServer https(tls);
    https.Serve("/", "private");
    const WebSocketServer wss(Echo, tls);
    const auto request = WebRequest::Get(https.Url());
    // Waiting without a Send before it is enough to carry the request out.
    request->Wait();

    // The good certificate must cover the address as well as the name.
    for (const char* host : {"127.0.0.1", "localhost"}) {
      WebSocket socket(fmt::format("wss://{}:{}", host, wss.port()), Recording());
      if (tls != Tls::Trusted) {
        // 1006 is the code that the WebSocket standard reserves for a connection that ended
        // without a close frame.
        EXPECT_THAT(TakeEvents(2), ElementsAre("failed", "closed 1006"));
        continue;
      }
      ASSERT_THAT(TakeEvents(1), ElementsAre("opened"));
      socket.SendText("private");
      EXPECT_THAT(TakeEvents(1), ElementsAre("text private"));
    }
    if (tls == Tls::Trusted) {
      EXPECT_EQ(request->text(), "private");
      EXPECT_EQ(AsText(HttpClient().Get(https.Url()).ReadAll()), "private");
    } else {
      EXPECT_THAT(request->error(), HasSubstr("SSL certificate error"));
      EXPECT_THROW(HttpClient().Get(https.Url()), WebError);
      // The refusal comes during the handshake, before a request with its possible secrets goes
      // out.
      EXPECT_TRUE(https.requests().empty());
    }
  }
}

TEST_F(SocketsTest, AWebSocketKeepsMessagesWholeAndInOrderAndReportsTheCloseCode) {
  const WebSocketServer server(Echo);
  WebSocket socket(server.Url("/room/a b"), Recording());
  // Sending before the connection is open throws and queues nothing, so "early" is not among the
  // echoes below.
  EXPECT_THROW(socket.SendText("early"), Error);
  ASSERT_THAT(TakeEvents(1), ElementsAre("opened"));
  // Large enough to arrive in many reads, yet it must be reported as one message. The empty
  // message at the end must also come through as one.
  const std::string large(200'000, 'x');
  socket.SendBytes(AsBytes(large));
  socket.SendText("中");
  socket.SendBytes({});
  EXPECT_TRUE((TakeEvents(3) == std::vector<std::string>{"bytes " + large, "text 中", "bytes "}));

  EXPECT_EQ(server.peers()[0].path(), "/room/a b");
  // A close that the server starts properly is no failure, so there is no "failed" before it.
  server.peers()[0].SendClose(4001);
  EXPECT_THAT(TakeEvents(1), ElementsAre("closed 4001"));
}

TEST_F(SocketsTest, AWebSocketReportsBadAddressesRefusalsAndGarbage) {
  // The faults are an empty address, a wrong scheme, no host, a port that is no number, a port
  // above 65535 and a line break. They throw from the constructor, while a refused connection is
  // reported through the handlers.
  for (const char* url : {"", "http://a", "ws://", "ws://a:port", "ws://a:70000", "ws://a\r\nb"}) {
    EXPECT_THROW(WebSocket(url, {}), Error) << url;
  }
  const WebSocket refused(fmt::format("ws://127.0.0.1:{}", TcpServer::RefusingPort()), Recording());
  EXPECT_THAT(TakeEvents(2), ElementsAre("failed", "closed 1006"));

  const WebSocketServer server;
  const WebSocket socket(server.Url(), Recording());
  TakeEvents(1);
  // Written below the framing layer. A first byte of 0xff sets reserved bits, which no extension
  // has given a meaning, so the client must give the connection up.
  server.peers()[0].tcp().Write(std::string(64, '\xff'));
  EXPECT_THAT(TakeEvents(2), ElementsAre("failed", "closed 1006"));
}

TEST_F(SocketsTest, AWebSocketDroppedWhileQuittingStillSendsItsLastMessages) {
  const WebSocketServer server;
  auto socket = std::make_unique<WebSocket>(server.Url(), Recording());
  TakeEvents(1);
  socket->SendText("first");
  socket->SendText("last");
  // Dropped straight after sending, so delivering both messages is left to the shutdown that
  // follows. The wait for the close code steps no frames, so none may be needed.
  socket.reset();
  FrameLoop::shutDown()();
  while (server.closeCodes().empty()) std::this_thread::yield();
  EXPECT_THAT(server.messages(), ElementsAre(WebSocketMessage{"first", true}, WebSocketMessage{"last", true}));
  EXPECT_THAT(server.closeCodes(), ElementsAre(1000));
  // A destroyed socket calls no more handlers, not even for its own close.
  EXPECT_TRUE(events.empty());
}

TEST_F(SocketsTest, ATcpClientMayBeDestroyedByItsOwnHandler) {
  TcpServer server;
  std::unique_ptr<TcpClient> client;
  // The handler goes on after resetting the client, pushing its event through captures it still
  // holds. The function object must therefore stay alive until the call returns, although its
  // owner is gone.
  client =
      std::make_unique<TcpClient>("localhost", server.port(),
                                  TcpClient::Handlers{.connected =
                                                          [&] {
                                                            client->Send(ToBytes("good"));
                                                            client->Send(ToBytes("bye"));
                                                            client.reset();
                                                            events.push_back("connected");
                                                          },
                                                      .ended = [&](const std::string&) { events.push_back("ended"); }});
  EXPECT_THAT(TakeEvents(1), ElementsAre("connected"));
  // Gives a stray "ended" the chance to show up.
  Step(3);
  // Both sends were queued before the reset and must still reach the server, in order and followed
  // by the end of the stream.
  EXPECT_EQ(server.Accept().ReadToEnd(), "goodbye");
  EXPECT_TRUE(events.empty());
}

TEST(TcpSocket, WritingToADeadPeerIsAnErrorAndNotASignal) {
  TcpServer server;
  TcpSocket socket("127.0.0.1", server.port());
  socket.WaitConnected();
  // The returned peer is dropped at the end of this statement, which closes the server's side.
  server.Accept();
  // Writes may succeed for a while after the peer has gone, because the system buffers them, so
  // the loop goes on until one throws.
  const auto keepWriting = [&] {
    while (true) socket.Send(AsBytes("hello"));
  };
  // Only the first failure is a reset; those after it are what would raise SIGPIPE.
  EXPECT_THROW(keepWriting(), SocketError);
  EXPECT_THROW(keepWriting(), SocketError);
}

TEST(TcpSocket, ClosingEndsAWaitOnAnotherThread) {
  const TcpServer server;
  TcpSocket socket("127.0.0.1", server.port());
  socket.WaitConnected();
  Bytes block(8);
  // Running out of time returns false, and the socket stays usable.
  EXPECT_FALSE(socket.Receive(block, TcpSocket::Timeout(1)));
  // The server sends nothing, so without this close the untimed receive would wait forever. The
  // thread is joined before the socket it refers to is destroyed.
  const std::jthread closer([&] { socket.Close(); });
  EXPECT_THROW(socket.Receive(block), SocketError);
}

}  // namespace
}  // namespace kelt::test
