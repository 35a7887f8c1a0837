// The game connection's frames: cut out of a real socket's stream, or carried by WebSocket messages one to a message or
// split and packed across them, and then delivered as the connection's events.

#include <sys/socket.h>

#include "app/client.h"
#include "fuzz/fuzz_target.h"
#include "net/abstract_tcp_client.h"
#include "net/packets/frame.h"
#include "net/packets/tcp_buffer.h"
#include "net/packets/web_packet_buffer.h"
#include "platform/base/compression.h"
#include "platform/base/error.h"
#include "platform/web/tcp_socket.h"

namespace kelt::fuzz {

namespace {

std::unique_ptr<AbstractTcpClient> client;

void ThroughSocket(FuzzInput& input) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0) std::abort();
  TcpSocket reading{Descriptor(ends[0])};
  TcpSocket writing{Descriptor(ends[1])};
  // The stream arrives in pieces whose sizes the input chooses, so that frames are cut at every point.
  TcpBuffer buffer;
  std::vector<Packet> packets;
  while (!input.empty()) {
    writing.Send(input.Take(input.Number<uint16_t>() % 4096 + 1));
    buffer.TryGetSocketData(reading, std::chrono::milliseconds(0), packets);
  }
  writing.Close();
  while (buffer.TryGetSocketData(reading, std::chrono::milliseconds(0), packets)) {
  }
  for (const Packet& packet : packets) (void)client->Accept(packet);
}

void ThroughWebSocket(FuzzInput& input, bool oneFrameToAMessage) {
  WebPacketBuffer buffer(*client);
  while (!input.empty()) {
    const ByteSpan message = input.TakeSized();
    if (oneFrameToAMessage) {
      buffer.TryGetSocketDataOneFrame(message);
    } else {
      buffer.TryGetSocketData(message);
    }
  }
  client->HandleEvent();
}

Bytes Frames(bool compressed) {
  Bytes stream;
  for (int stamp = 0; stamp < 3; ++stamp) {
    const Bytes body = ToBytes(R"({"id":7,"name":"Ríona"})");
    const Bytes frame =
        EncodeFrame(1000 + stamp, stamp, compressed ? compression::ZlibCompress(body) : body, compressed);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  return stream;
}

}  // namespace

void Setup() {
  ConfigureApplication();
  InstallClient();
  client = AbstractTcpClient::createNewIns("FuzzClient");
  client->dataInCallBack = [](int, std::optional<ByteSpan>) {};
}

void Run(FuzzInput& input) {
  client->Clear();
  switch (input.Pick(3)) {
    case 0:
      return ThroughSocket(input);
    case 1:
      return ThroughWebSocket(input, true);
    default:
      return ThroughWebSocket(input, false);
  }
}

std::vector<Bytes> MakeSeeds() {
  const Bytes plain = Frames(false), packed = Frames(true);
  return {SeedBuilder(0).Raw(Bytes{20, 0}).Raw(plain).Build(), SeedBuilder(0).Raw(Bytes{0, 1}).Raw(packed).Build(),
          SeedBuilder(1).Sized(ByteSpan(plain).first(plain.size() / 3)).Build(),
          SeedBuilder(2).Sized(ByteSpan(packed).first(30)).Sized(ByteSpan(packed).subspan(30)).Build()};
}

}  // namespace kelt::fuzz
