#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/bytes.h"

namespace kelt {

/// A TCP connection for the main thread: nothing blocks, and small writes go out at once. Handlers run in
/// FramePhase::Poll, never inside a call to the client nor after `Close`, and may destroy it.
class TcpClient {
 public:
  struct Handlers {
    std::function<void()> connected;
    std::function<void(ByteSpan bytes)> received;
    /// Last of all. The text is empty when the peer closed in order.
    std::function<void(const std::string& error)> ended;
    std::function<void(const std::string& error)> sendFailed;
  };

  /// Starts to connect to a host name or a numeric address. `received` gets at most `readSize` bytes at a time.
  TcpClient(const std::string& host, int port, Handlers handlers, size_t readSize = 8192);
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;
  ~TcpClient() { Close(); }

  bool connected() const;
  /// In order. Dropped unless connected.
  void Send(Bytes bytes);
  /// What is still to be sent gets a moment's grace.
  void Close();
  /// While paused nothing more is read, so a peer that sends faster than the owner takes its bytes is held back by
  /// TCP itself. A read under way still delivers its bytes.
  void PauseReading();
  void ResumeReading();

 private:
  class Connection;
  std::shared_ptr<Connection> connection_;
};

}  // namespace kelt
