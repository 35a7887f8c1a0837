#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/tcp_server.h"

namespace kelt::test {

struct WebSocketMessage {
  std::string data;
  bool isText = false;

  bool operator==(const WebSocketMessage&) const = default;
};

/// The server's end of an open WebSocket. Copies are the same connection, and any thread may send.
class WebSocketPeer {
 public:
  WebSocketPeer(TcpPeer tcp, std::string path) : tcp_(std::move(tcp)), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  /// The connection beneath, to send garbage or drop it.
  TcpPeer& tcp() { return tcp_; }

  void SendText(std::string_view text);
  void SendBytes(std::string_view bytes);
  void SendClose(int code);

 private:
  TcpPeer tcp_;
  std::string path_;
};

/// A WebSocket server on a free loopback port, which records what its clients send.
class WebSocketServer {
 public:
  /// Runs on the connection's thread, for each message.
  using Responder = std::function<void(WebSocketPeer&, const WebSocketMessage&)>;

  explicit WebSocketServer(Responder responder = {}, Tls tls = Tls::Off);

  int port() const { return server_.port(); }
  /// "ws://127.0.0.1:port", or its wss form, and the path.
  std::string Url(std::string_view path = "/") const;

  /// Every connection that has opened, oldest first.
  std::vector<WebSocketPeer> peers() const;
  std::vector<WebSocketMessage> messages() const;
  /// One for each connection that has ended: the client's close code, or 1006 when it sent none.
  std::vector<int> closeCodes() const;

 private:
  void Serve(TcpPeer& tcp);
  /// Up to the client's close frame, whose code it returns.
  int ReadMessages(WebSocketPeer& peer);

  mutable std::mutex mutex_;
  std::vector<WebSocketPeer> peers_;
  std::vector<WebSocketMessage> messages_;
  std::vector<int> closeCodes_;
  Responder responder_;
  Tls tls_;
  TcpServer server_;
};

}  // namespace kelt::test
