#pragma once

#include <vector>

#include "net/abstract_tcp_client.h"

namespace kelt {

/// A game connection over TCP. Each attempt has a socket and a thread of its own, which connects, receives and beats.
/// Closing abandons the attempt without waiting, and an abandoned attempt never touches the connection again.
///
/// A server's orderly close is not a reason to reconnect: its last packets are delivered, and the next send fails.
class TcpGameClient : public AbstractTcpClient {
 public:
  explicit TcpGameClient(std::string_view name) : AbstractTcpClient(name) {}
  ~TcpGameClient() override;

  void Close() override;
  /// Also closes.
  void Clear() override;
  /// Never blocks: what the socket cannot take yet follows later, in order.
  void Sending(ByteSpan sendBytes, bool mainTherad) override;

  void AddDataPacketListener(int cmd, OnEventHandler handler);
  void RemoveDataPacketListener(int cmd, OnEventHandler handler);

 protected:
  void AsynConnectHandler() override;
  void reconnectFail() override { StartCoolDown(); }

  void AbandonAttempt();

 private:
  class Attempt;

  void StartAttempt();
  void ConnectedCallback(const std::optional<std::string>& error);
  void Receive(std::vector<Packet>& packets);
  void Write(ByteSpan bytes, bool mainTherad);

  std::shared_ptr<Attempt> attempt_;
};

}  // namespace kelt
