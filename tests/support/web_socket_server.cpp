#include "support/web_socket_server.h"

#include <openssl/sha.h>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "support/http_server.h"

namespace kelt::test {
namespace {

// RFC 6455.
enum Opcode { kText = 1, kBinary = 2, kClose = 8 };
constexpr uint8_t kFinalBit = 0x80;

template <class T>
T BigEndian(std::string_view bytes) {
  return ByteReader(AsBytes(bytes), std::endian::big).Read<T>();
}

void WriteFrame(TcpPeer& tcp, Opcode opcode, std::string_view payload) {
  ByteWriter frame(std::endian::big);
  frame.Write<uint8_t>(kFinalBit | opcode);
  if (payload.size() < 126) {
    frame.Write<uint8_t>(payload.size());
  } else if (payload.size() <= UINT16_MAX) {
    frame.Write<uint8_t>(126);
    frame.Write<uint16_t>(payload.size());
  } else {
    frame.Write<uint8_t>(127);
    frame.Write<uint64_t>(payload.size());
  }
  frame.WriteText(payload);
  tcp.Write(AsText(frame.bytes()));
}

// The client sends each message as one masked frame.
std::pair<int, std::string> ReadFrame(TcpPeer& tcp) {
  const std::string start = tcp.Read(2);
  size_t size = start[1] & 0x7f;
  if (size >= 126) size = size == 126 ? BigEndian<uint16_t>(tcp.Read(2)) : BigEndian<uint64_t>(tcp.Read(8));
  const std::string mask = tcp.Read(4);
  std::string payload = tcp.Read(size);
  for (size_t i = 0; i < size; ++i) payload[i] ^= mask[i % 4];
  return {start[0] & 0x0f, payload};
}

void AcceptUpgrade(TcpPeer& tcp, const ServedRequest& request) {
  const std::string challenge = request.header("sec-websocket-key") + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  uint8_t digest[SHA_DIGEST_LENGTH];
  SHA1(AsBytes(challenge).data(), challenge.size(), digest);
  tcp.Write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
            crypto::ToBase64(digest) + "\r\n\r\n");
}

}  // namespace

void WebSocketPeer::SendText(std::string_view text) { WriteFrame(tcp_, kText, text); }
void WebSocketPeer::SendBytes(std::string_view bytes) { WriteFrame(tcp_, kBinary, bytes); }

void WebSocketPeer::SendClose(int code) {
  WriteFrame(tcp_, kClose, std::string{static_cast<char>(code >> 8), static_cast<char>(code)});
}

WebSocketServer::WebSocketServer(Responder responder, Tls tls)
    : responder_(std::move(responder)), tls_(tls), server_([this](TcpPeer& tcp) { Serve(tcp); }, tls) {}

std::string WebSocketServer::Url(std::string_view path) const {
  return fmt::format("{}://127.0.0.1:{}{}", tls_ == Tls::Off ? "ws" : "wss", port(), path);
}

void WebSocketServer::Serve(TcpPeer& tcp) {
  const ServedRequest request = ReadRequest(tcp);
  WebSocketPeer peer(tcp, request.path);
  {
    // As one step, so that a client that has seen the reply finds itself among the peers.
    const std::lock_guard lock(mutex_);
    AcceptUpgrade(tcp, request);
    peers_.push_back(peer);
  }
  int closeCode = 1006;
  try {
    closeCode = ReadMessages(peer);
    peer.SendClose(closeCode);
  } catch (const Error&) {
    // The client has gone.
  }
  const std::lock_guard lock(mutex_);
  closeCodes_.push_back(closeCode);
}

int WebSocketServer::ReadMessages(WebSocketPeer& peer) {
  while (true) {
    const auto [opcode, payload] = ReadFrame(peer.tcp());
    if (opcode == kClose) return BigEndian<uint16_t>(payload);
    if (opcode != kText && opcode != kBinary) continue;
    const WebSocketMessage message{payload, opcode == kText};
    {
      const std::lock_guard lock(mutex_);
      messages_.push_back(message);
    }
    if (responder_) responder_(peer, message);
  }
}

std::vector<WebSocketPeer> WebSocketServer::peers() const {
  const std::lock_guard lock(mutex_);
  return peers_;
}

std::vector<WebSocketMessage> WebSocketServer::messages() const {
  const std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<int> WebSocketServer::closeCodes() const {
  const std::lock_guard lock(mutex_);
  return closeCodes_;
}

}  // namespace kelt::test
