#pragma once

#include "packet_port.h"

namespace kelt::sample {

/// The sample's game and scene servers. Their commands are listed in docs/protocols/game-connection.md.
class GameServers {
 public:
  /// Port 0 takes a free one.
  GameServers(int gamePort, int scenePort);

  int gamePort() const { return game_.port(); }
  int scenePort() const { return scene_.port(); }

 private:
  void OnGamePacket(Session& session, const Packet& packet) const;
  void OnScenePacket(Session& session, const Packet& packet);
  void OnLeftScene(Session& session);

  PacketPort scene_;
  PacketPort game_;
};

}  // namespace kelt::sample
