#pragma once

#include "net/tcp_game_client.h"

namespace kelt {

/// A TCP connection that reports the scene's statuses, whatever its name.
class TcpSceneGameClient final : public TcpGameClient {
 public:
  explicit TcpSceneGameClient(std::string_view name) : TcpGameClient(name) { InitEvent(); }
  ~TcpSceneGameClient() override { AbandonAttempt(); }

 private:
  void InitEvent() override;
};

}  // namespace kelt
