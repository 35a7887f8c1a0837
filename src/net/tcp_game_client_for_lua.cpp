/*
 * Gives scripts static access to two connections and forwards what happens on them to Lua.
 * Constructing the handle installs the callbacks on both; the calls then go to one connection or
 * to both. The timing settings are static members of the connection class, so they are not kept
 * per connection.
 */
#include "net/tcp_game_client_for_lua.h"

#include "app/logger.h"
#include "app/lua/lua_client_vorn.h"
#include "net/abstract_tcp_client.h"

namespace kelt {

// The callbacks are static functions, so they do not depend on which handle is alive. Constructing
// again installs the same ones and replaces `ins`.
std::shared_ptr<TcpGameClientForLua> TcpGameClientForLua::New() {
  tcp().dataInCallBack = _DataIn;
  tcp().netStatuCallBack = _NetStatuHandler;
  sceneTcp().dataInCallBack = _SceneDataIn;
  sceneTcp().netStatuCallBack = _SceneNetStatuHandler;
  return ins = std::make_shared<TcpGameClientForLua>();
}

AbstractTcpClient& TcpGameClientForLua::tcp() { return AbstractTcpClient::GetIns(GAME); }

AbstractTcpClient& TcpGameClientForLua::sceneTcp() {
  // Created on first use and kept until the program exits, so references to it stay valid across
  // closes and reconnects.
  static const std::unique_ptr<AbstractTcpClient> scene = AbstractTcpClient::createNewIns(SCENE);
  return *scene;
}

// Reading one connection is enough, as SetDotCutNet writes the same value to both.
bool TcpGameClientForLua::dotCutNet() { return tcp().dotCutNet; }

void TcpGameClientForLua::SetDotCutNet(bool value) {
  // Worked out before the loop, which overwrites the flag that dotCutNet reads. Setting false when
  // it is false already does not restart the count.
  const bool releases = dotCutNet() && !value;
  for (AbstractTcpClient* connection : {&tcp(), &sceneTcp()}) {
    // The time is renewed before the flag is cleared. In the other order, the silence gathered so
    // far could count as a timeout in between.
    if (releases) connection->SynLastHeartBeatTime();
    connection->dotCutNet = value;
  }
}

int TcpGameClientForLua::netDelay() { return tcp().netDelay(); }

void TcpGameClientForLua::Connect(std::string ip, int port, int serverId) {
  Logger::Log("TcpGameClientForLua:Connect() ip:{},port:{},serverId:{}", ip, port, serverId);
  tcp().Connect(std::move(ip), port, serverId);
}

void TcpGameClientForLua::ConnectScene(std::string ip, int port, int serverId) {
  Logger::Log("TcpGameClientForLua:ConnectScene() ip:{},port:{}", ip, port);
  sceneTcp().Connect(std::move(ip), port, serverId);
}

void TcpGameClientForLua::Close() {
  tcp().Close();
  CloseScene();
}

void TcpGameClientForLua::CloseScene() { sceneTcp().Close(); }

void TcpGameClientForLua::Clear() {
  tcp().Clear();
  sceneTcp().Clear();
}

void TcpGameClientForLua::SetConnectTimeout(int time) {
  Logger::Log("TcpGameClientForLua:SetConnectTimeout() time:{}", time);
  AbstractTcpClient::mConnectTimeout = time;
}

// A running TCP attempt uses the new delay after its next beat, while a WebTcpClient hands the
// delay to its timer in its constructor.
void TcpGameClientForLua::SetHeartbeatDelay(int time) {
  Logger::Log("TcpGameClientForLua:SetHeartbeatDelay() time:{}", time);
  AbstractTcpClient::mHeartbeatDelay = time;
}

void TcpGameClientForLua::SetHeartbeatTimeout(int time) {
  Logger::Log("TcpGameClientForLua:SetHeartbeatTimeout() time:{}", time);
  AbstractTcpClient::mHeartbeatTimeout = time;
}

// `data` may be absent, which is distinct from a body of no bytes.
void TcpGameClientForLua::_DataIn(int cmd, std::optional<ByteSpan> data) {
  LuaClientVorn::CallLuaFunction("SocketClientLua.DataIn", cmd, data);
}

void TcpGameClientForLua::_NetStatuHandler(std::string_view statu, std::string_view err) {
  LuaClientVorn::CallLuaFunction("SocketClientLua.NetStatuHandler", statu, err);
}

// The scene has Lua functions of its own, which is how a script tells the two connections apart.
void TcpGameClientForLua::_SceneDataIn(int cmd, std::optional<ByteSpan> data) {
  LuaClientVorn::CallLuaFunction("SocketClientLua.SceneDataIn", cmd, data);
}

void TcpGameClientForLua::_SceneNetStatuHandler(std::string_view statu, std::string_view err) {
  LuaClientVorn::CallLuaFunction("SocketClientLua.SceneNetStatuHandler", statu, err);
}

}  // namespace kelt
