// Connecting, reconnecting and sending. The event queue is in abstract_tcp_client_queue.cpp.

#include "net/abstract_tcp_client.h"

#include "app/engine.h"
#include "app/logger.h"
#include "net/buffers/byte_converter.h"
#include "net/events/net_status_event.h"
#include "net/msg_pack_serialize_help.h"
#include "net/packets/frame.h"
#include "net/tcp_game_client.h"
#include "platform/base/text.h"
#include "platform/base/time.h"

namespace kelt {

using text::FromBool;

// The six names must follow the member order of StatusNames: connected, reconnected, failed, timed
// out, disconnected, send failed. They are views, so they must refer to text that outlives the
// client.
AbstractTcpClient::StatusNames AbstractTcpClient::StatusNames::Of(std::string_view clientName) {
  using Status = NetStatusEvent;
  if (clientName == "game") {
    return {Status::EVENT_CONNECTION_SUCCEED, Status::EVENT_RECONNECTION_SUCCEED, Status::EVENT_CONNECTION_FAIL,
            Status::EVENT_CONNECTION_TIMEOUT, Status::EVENT_DISCONNECT,           Status::EVENT_SEND_FAIL};
  }
  if (clientName == "scene") {
    return {Status::EVENT_SCENE_CONNECTION_SUCCEED, Status::EVENT_SCENE_RECONNECTION_SUCCEED,
            Status::EVENT_SCENE_CONNECTION_FAIL,    Status::EVENT_SCENE_CONNECTION_TIMEOUT,
            Status::EVENT_SCENE_DISCONNECT,         Status::EVENT_SCENE_SEND_FAIL};
  }
  return {};
}

AbstractTcpClient& AbstractTcpClient::GetIns(std::string_view name) {
  static const std::unique_ptr<AbstractTcpClient> _ins = createNewIns(name);
  return *_ins;
}

std::unique_ptr<AbstractTcpClient> AbstractTcpClient::createNewIns(std::string_view name) {
  return std::make_unique<TcpGameClient>(name);
}

Bytes AbstractTcpClient::TransBytes(int cmd, std::optional<ByteSpan> bs, int res) {
  // An absent body becomes the empty map, whereas a present but empty one goes out as it is. The
  // map is static, so the span that value_or makes from it stays valid during the encoding.
  static const Bytes defaultPack = MsgPackSerializeHelp::Serialize(Json::Object());
  return EncodeFrame(cmd, res, bs.value_or(defaultPack));
}

std::array<uint8_t, 4> AbstractTcpClient::intC2S(int value) {
  return std::bit_cast<std::array<uint8_t, 4>>(ByteConverter::GetBigEndian(value));
}

AbstractTcpClient::AbstractTcpClient(std::string_view name)
    : className(name), headPackCopy(TransBytes(kHeartbeatCommand, std::nullopt, 0)) {
  _HandleMsgTimer.timerHandler = [this](float delay) { OnTimerHandler(delay); };
  // A virtual call in a constructor does not reach a derived class, and the qualified name says
  // so. It reads className, which is initialised by now.
  AbstractTcpClient::InitEvent();
}

AbstractTcpClient::~AbstractTcpClient() = default;

void AbstractTcpClient::InitEvent() {
  Logger::Log("AbstractTcpClient:InitEvent()");
  status_ = StatusNames::Of(className);
}

void AbstractTcpClient::Connect(std::string ip, int port, int serverId) {
  const Lock lock(*mutex_);
  Clear();
  _ip = std::move(ip);
  _port = port;
  _serverId = serverId;
  Logger::Log("AbstractTcpClient:Connect() _ip:{},_port:{}", _ip, _port);
  Connecting();
}

void AbstractTcpClient::Connecting() {
  const Lock lock(*mutex_);
  Logger::Log("AbstractTcpClient:Connecting() _ip:{},_port:{}", _ip, _port);
  // A new attempt cancels a pending cool-down, which would otherwise clear _reconnecting and the
  // count in the middle of it. Without a heartbeat time CheckBeat stays idle.
  coolDownEnd_.reset();
  lastHeartBeatTime.reset();
  _connecting = true;
  StartStopwatch();
  AsynConnectHandler();
}

void AbstractTcpClient::ReportConnected() {
  _isConnectSuccess = true;
  _connecting = false;
  // The flag is read and cleared in one step: an attempt begun by ReConnect reports the reconnect
  // status, and the next plain Connect does not inherit it.
  QueueStatus(_reconnecting.exchange(false) ? status_.envMsgRecSuc : status_.envMsgSuc);
  SetReconnectedNum(0);
}

void AbstractTcpClient::ReportAttemptFailed() {
  _isConnectSuccess = false;
  _connecting = false;
  _reconnecting = false;
  QueueStatus(status_.envMsgTimeOut);
}

void AbstractTcpClient::forceReconnect(std::string_view msg) {
  const Lock lock(*mutex_);
  Logger::Log("AbstractTcpClient.forceReconnect() msg:{}", msg);
  // These resets get past the guard in ReConnect and restore the full count, of which the forced
  // attempt itself uses one.
  _reconnecting = false;
  SetReconnectedNum(0);
  _connecting = false;
  ReConnect(msg);
}

void AbstractTcpClient::ReConnect(std::string_view msg) {
  const Lock lock(*mutex_);
  Logger::Log(
      "AbstractTcpClient:ReConnect(),ip={},port={},_reconnectedNum={},_reconnecting={},_connecting={},msg={},"
      "className={}",
      _newIp, _port, _reconnectedNum.load(), FromBool(_reconnecting), FromBool(_connecting), msg, className);
  if (!msg.empty()) Engine::AddContentToErrorLog(std::string(msg) + '\n');
  if (_reconnecting || _connecting) return;

  ClearForReconnect();
  _reconnecting = true;
  _connecting = true;
  // With a limit of 1, the first call raises the count from 0 to 1 and connects. If that attempt
  // fails, the count stays at 1, so the next call gives up: it resets the count and reports the
  // failure. Both flags are set by then, and further calls end at the check above until they are
  // cleared.
  if (_reconnectedNum < mMaxReconnect) {
    ++_reconnectedNum;
    return Connecting();
  }
  SetReconnectedNum(0);
  QueueStatus(status_.envMsgFail);
  reconnectFail();
}

void AbstractTcpClient::StartCoolDown() { coolDownEnd_ = Time::realtimeSinceStartup() + mConnectTimeout / 1000.0; }

// `_connecting` stays set, so from here on only the scripts start an attempt.
void AbstractTcpClient::EndCoolDownWhenDue() {
  const Lock lock(*mutex_);
  if (!coolDownEnd_ || Time::realtimeSinceStartup() < *coolDownEnd_) return;
  coolDownEnd_.reset();
  _reconnecting = false;
  SetReconnectedNum(0);
}

int AbstractTcpClient::GetReconnectedNum() const {
  const int num = _reconnectedNum;
  Logger::Log("AbstractTcpClient:GetReconnectedNum() num:{}", num);
  return num;
}

void AbstractTcpClient::SetReconnectedNum(int num) {
  Logger::Log("AbstractTcpClient:SetReconnectedNum() num:{}", num);
  _reconnectedNum = num;
}

int AbstractTcpClient::SendBytes(int cmd, std::optional<ByteSpan> bytes) {
  // Held throughout, so that a stamp of one connection never goes out on the next.
  const Lock lock(*mutex_);
  // Clear sets the stamp to 1 and it is raised before use, so the first request carries 2.
  const int stamp = static_cast<int>(++_stamp);
  Sending(TransBytes(cmd, bytes, stamp), true);
  return stamp;
}

void AbstractTcpClient::Beat() {
  if (!_isConnectSuccess) return;
  Sending(headPackCopy, false);
  CheckBeat();
}

void AbstractTcpClient::CheckBeat() {
  const Lock lock(*mutex_);
  if (!_isConnectSuccess || !lastHeartBeatTime || dotCutNet) return;
  const double silence = Time::realtimeSinceStartup() - *lastHeartBeatTime;
  // With a time-out of 15000, a silence of 14.5 s counts as 14500 and passes, while 15 s
  // reconnects.
  if (silence * 1000 >= mHeartbeatTimeout) ReConnect("heart beat time out");
}

void AbstractTcpClient::SynLastHeartBeatTime() {
  const Lock lock(*mutex_);
  lastHeartBeatTime = Time::realtimeSinceStartup();
}

void AbstractTcpClient::StartStopwatch() {
  // Only the first call since the last receipt sets the time: calls at 10.0 and 10.25 s with a
  // receipt at 10.5 s give a delay of 500 ms.
  if (!stopwatchStart_) stopwatchStart_ = Time::realtimeSinceStartup();
}

}  // namespace kelt
