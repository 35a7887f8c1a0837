#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace kelt {

class ByteBuffer;
class TcpClient;

/// The scripts' own TCP socket. A frame is a 32-bit little-endian length and a payload. What happens on it is
/// dispatched on the event bus, with this object as the context. Main thread only.
class SocketManager {
 public:
  static constexpr std::string_view SOCKET_CONNECT = "SOCKET_CONNECT";
  /// With a ByteBuffer that reads the payload.
  static constexpr std::string_view SOCKET_DATA = "SOCKET_DATA";
  static constexpr std::string_view SOCKET_CLOSE = "SOCKET_CLOSE";
  /// With a text, after SOCKET_CLOSE.
  static constexpr std::string_view SOCKET_ERROR = "SOCKET_ERROR";
  static constexpr int MAX_READ = 8192;
  /// While more frames or payload bytes than these wait for the scripts, nothing more is read from the peer, so that
  /// a flood of frames holds the peer back instead of filling memory. Reading goes on once the scripts have taken
  /// enough; one read past the bound adds at most MAX_READ bytes.
  static constexpr size_t kMaxWaitingFrames = 1024;
  static constexpr size_t kMaxWaitingBytes = 1 << 20;
  /// The longest payload that a peer may send. A longer one ends the connection before its bytes are held.
  static inline int maxFrameLength = 16 << 20;

  static SocketManager& instance();

  /// Any but the instance logs an error.
  SocketManager();
  ~SocketManager();

  /// Drops an unfinished frame.
  void Init() { _memStream = Bytes(); }
  void Connect(std::string ip, int port);
  void Reconnect();
  void Close();
  void Despose();
  /// Closes the buffer.
  void SendMessage(ByteBuffer& buffer);

  /// From `Connect` to `Close`.
  const std::shared_ptr<TcpClient>& client() const { return _client; }

  /// The scripts' own flag; `Close` clears it.
  bool isLogin = false;

 private:
  struct TheInstance {};
  /// The frames of one connection that wait on the event bus.
  struct Backlog;
  explicit SocketManager(TheInstance) {}

  void _Connect();
  void _OnConnect();
  void _OnReceive(ByteSpan bytes);
  void _OnReceivedMessage(ByteSpan payload);
  static void _OnWrite(const std::string& error);
  void OnEnded(const std::string& error);
  void DropClient();

  std::shared_ptr<TcpClient> _client;
  std::shared_ptr<Backlog> backlog_;
  /// The unfinished frame.
  Bytes _memStream;
  /// What the events of the read under way hold outside Lua, for its collector once the read is cut into frames.
  size_t pressure_ = 0;
  std::string _ip;
  int _port = 0;
  bool established_ = false;
};

}  // namespace kelt
