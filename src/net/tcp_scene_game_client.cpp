/*
 * Switches a TCP connection to the status names of the scene, between two log lines.
 */
#include "net/tcp_scene_game_client.h"

#include "platform/base/log.h"

namespace kelt {

void TcpSceneGameClient::InitEvent() {
  Log::Info("TcpSceneGameClient.InitEvent() start");
  status_ = StatusNames::Of("scene");
  Log::Info("TcpSceneGameClient.InitEvent() end");
}

}  // namespace kelt
