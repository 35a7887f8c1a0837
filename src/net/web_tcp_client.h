#pragma once

#include "net/abstract_tcp_client.h"
#include "net/packets/web_packet_buffer.h"

namespace kelt {

class WebSocket;

/// A game connection over a WebSocket, with one frame to a message. All of it runs on the main thread.
class WebTcpClient final : public AbstractTcpClient {
 public:
  explicit WebTcpClient(std::string_view name);
  ~WebTcpClient() override;

  void Close() override;
  /// Leaves the socket open.
  void Clear() override;
  /// Reports no failure, and never reconnects.
  void Sending(ByteSpan sendBytes, bool mainTherad) override;

 private:
  void AsynConnectHandler() override;
  void reconnectFail() override { ResetFlags(); }

  std::string Address() const;
  void ResetFlags();

  void OnHeartBeat(float /*delay*/) { Beat(); }
  void socketOnOpen();
  void scoketOnMessage(ByteSpan message, bool isText);
  void socketOnClose(int code);
  void socketOnError(const std::string& message);

  std::unique_ptr<WebSocket> socket;
  WebPacketBuffer tcpBuffer{*this};
  Timer _heartBeat;
};

}  // namespace kelt
