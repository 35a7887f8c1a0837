#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace kelt {

class WebSocketConnection;

/// A ws or wss connection for the main thread: nothing blocks. Handlers run in FramePhase::Poll, never inside a call to
/// the socket nor after its destruction, and may destroy it.
class WebSocket {
 public:
  static constexpr int kNormalClosure = 1000;
  /// The connection failed, or ended without a close frame.
  static constexpr int kAbnormalClosure = 1006;

  struct Handlers {
    std::function<void()> opened;
    /// One whole message.
    std::function<void(ByteSpan message, bool isText)> received;
    /// Followed by `closed`.
    std::function<void(const std::string& error)> failed;
    /// Last of all, and also when the socket never opened.
    std::function<void(int code)> closed;
  };

  /// Starts to connect. Throws an Error for an address that is not ws://host[:port][/path] or its wss form.
  WebSocket(std::string_view url, Handlers handlers);
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;
  /// Closes, as `Close` does.
  ~WebSocket();

  bool isOpen() const;
  /// Each is one message; they go out in order. Both throw an Error unless the socket is open.
  void SendText(std::string_view text);
  void SendBytes(ByteSpan bytes);
  /// Sends what is waiting and then a normal closure, also when the application is quitting.
  void Close();

 private:
  std::shared_ptr<WebSocketConnection> connection_;
};

}  // namespace kelt
