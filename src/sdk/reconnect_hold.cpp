#include "sdk/reconnect_hold.h"

#include <exception>

#include "net/tcp_game_client_for_lua.h"

namespace kelt {

void HoldReconnectFor(const std::function<void()>& request) {
  TcpGameClientForLua::SetDotCutNet(true);
  try {
    request();
  } catch (const std::exception&) {
    ReleaseReconnectHold();
    throw;
  }
}

void ReleaseReconnectHold() { TcpGameClientForLua::SetDotCutNet(false); }

}  // namespace kelt
