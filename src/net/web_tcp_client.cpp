/*
 * Runs a game connection over a WebSocket whose callbacks drive its state. Connecting replaces the
 * old socket and empties the frame buffer; opening reports success, and each binary message goes
 * to the buffer as one frame. A close resets the flags, and an abnormal one also queues a status.
 */
#include "net/web_tcp_client.h"

#include "app/game_config.h"
#include "app/logger.h"
#include "platform/base/text.h"
#include "platform/web/web_socket.h"
#include "sdk/platform_data.h"

namespace kelt {

// Turns milliseconds into the timer's seconds: 5000 becomes 5.0.
WebTcpClient::WebTcpClient(std::string_view name) : AbstractTcpClient(name), _heartBeat(mHeartbeatDelay / 1000.0f, 0) {
  _heartBeat.timerHandler = [this](float delay) { OnHeartBeat(delay); };
}

WebTcpClient::~WebTcpClient() = default;

// An edition that updates over TLS reaches its servers through one gateway, which routes by server id.
std::string WebTcpClient::Address() const {
  if (const Ref<GameConfig>& config = GameConfig::instance()) {
    const PlatformData& edition = config->platformData();
    if (text::ToLower(edition.versionUrl).starts_with("https")) {
      return fmt::format("wss://{}/{}/", edition.gameUrl, _serverId);
    }
  }
  return fmt::format("ws://{}:{}", _ip, _port);
}

void WebTcpClient::AsynConnectHandler() {
  _newIp = _ip;
  // The old socket goes before the buffer is cleared, so bytes of its last unfinished frame cannot
  // mix with the new connection's.
  socket.reset();
  _isConnectSuccess = false;
  tcpBuffer.Clear();
  try {
    Logger::LogWarning("Connecting...");
    // The handlers hold a bare `this`, so the socket must not outlive the client, which owns it.
    socket =
        std::make_unique<WebSocket>(Address(), WebSocket::Handlers{
                                                   .opened = std::bind_front(&WebTcpClient::socketOnOpen, this),
                                                   .received = std::bind_front(&WebTcpClient::scoketOnMessage, this),
                                                   .failed = std::bind_front(&WebTcpClient::socketOnError, this),
                                                   .closed = std::bind_front(&WebTcpClient::socketOnClose, this),
                                               });
  } catch (const std::exception& exception) {
    Logger::Log("WebTcpClient:AsynConnectHandler() 连接异常:{}", exception.what());
    ReportAttemptFailed();
  }
}

void WebTcpClient::socketOnOpen() {
  Logger::Log("websocket连接成功");
  ReportConnected();
}

void WebTcpClient::scoketOnMessage(ByteSpan message, bool isText) {
  // Text is logged and goes no further; frames come as binary messages.
  if (isText) return Logger::Log("WebTcpClient:收到服务器的字符串:{}", AsText(message));
  tcpBuffer.TryGetSocketDataOneFrame(message);
}

void WebTcpClient::socketOnClose(int code) {
  Logger::LogWarning("WebTcpClient:socketOnClose 连接关闭 Code：{}", code);
  ResetFlags();
  if (code != WebSocket::kNormalClosure) QueueStatus(status_.envMsgDisCon);
}

// Leaves the flags as they are; they are reset in socketOnClose.
void WebTcpClient::socketOnError(const std::string& message) {
  Logger::LogWarning("WebTcpClient:socketOnError 连接异常 e.msg：{} ", message);
}

// Bytes sent while the socket is not open are dropped without a status, and no reconnect starts
// here, unlike in TcpGameClient.
void WebTcpClient::Sending(ByteSpan sendBytes, bool) {
  if (_isConnectSuccess && socket && socket->isOpen()) socket->SendBytes(sendBytes);
}

void WebTcpClient::Close() {
  socket.reset();
  ResetFlags();
}

void WebTcpClient::Clear() {
  // Events whose bodies lie in the ring carry just a size, so events and ring must be emptied
  // together. Bytes left behind would be taken for the bodies of later events.
  AbstractTcpClient::Clear();
  tcpBuffer.DropQueuedBodies();
}

// Also forgets the reconnects counted so far, so the next connection starts from 0.
void WebTcpClient::ResetFlags() {
  _reconnecting = false;
  SetReconnectedNum(0);
  _connecting = false;
  _isConnectSuccess = false;
}

}  // namespace kelt
