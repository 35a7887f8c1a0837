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
  explicit SocketManager(TheInstance) {}

  void _Connect();
  void _OnConnect();
  void _OnReceive(ByteSpan bytes);
  void _OnReceivedMessage(ByteSpan payload);
  static void _OnWrite(const std::string& error);
  void OnEnded(const std::string& error);
  void DropClient();

  std::shared_ptr<TcpClient> _client;
  /// The unfinished frame.
  Bytes _memStream;
  std::string _ip;
  int _port = 0;
  bool established_ = false;
};

}  // namespace kelt
