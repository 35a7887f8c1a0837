// The way of packets and statuses from the transport to the main thread.

#include "app/logger.h"
#include "app/util/object_pool.h"
#include "net/abstract_tcp_client.h"
#include "net/events/net_data_event.h"
#include "net/events/net_status_event.h"
#include "net/packets/frame.h"
#include "platform/base/time.h"

namespace kelt {

void AbstractTcpClient::Clear() {
  const Lock lock(*mutex_);
  _eventQueues.clear();
  _stamp = 1;
  msgList.clear();
}

// A failed send is often the very reason for the reconnect, and the scripts must still hear of it.
void AbstractTcpClient::ClearForReconnect() {
  auto kept = std::exchange(_eventQueues, {});
  std::erase_if(kept, [this](const auto& evt) { return evt->type != status_.envMsgSendFail; });
  Clear();
  _eventQueues = std::move(kept);
}

bool AbstractTcpClient::Accept(const Packet& packet) {
  if (!canHandle(packet.cmd, packet.stamp)) return false;
  if (packet.damaged) Logger::LogError("TryGetSocketData cmd {} ,data is null!!", packet.cmd);
  return !packet.damaged;
}

// An answer is stale when a later request of its command has been answered. Stamp 0 marks what nobody asked for.
bool AbstractTcpClient::canHandle(int cmd, int stamp) {
  if (stamp == 0) return true;
  const Lock lock(*mutex_);
  int& highest = msgList.try_emplace(cmd, stamp).first->second;
  highest = std::max(highest, stamp);
  return stamp == highest;
}

template <class... Args>
void AbstractTcpClient::EnqueueDataEvent(Args&&... args) {
  const Lock lock(*mutex_);
  if (const auto start = std::exchange(stopwatchStart_, std::nullopt)) {
    _netDelay = static_cast<int>((Time::realtimeSinceStartup() - *start) * 1000);
  }
  try {
    auto evt = ObjectPool::GetInstance<NetDataEvent>();
    evt->Init(std::forward<Args>(args)...);
    EnqueueEvent(std::move(evt));
  } catch (const std::exception& exception) {
    Logger::LogError("AbstractTcpClient:EnqueueEvent() Error : {}", exception.what());
  }
}

void AbstractTcpClient::EnqueueEvent(int cmd, int stamp, std::optional<Bytes> body) {
  EnqueueDataEvent(cmd, stamp, std::move(body));
}

void AbstractTcpClient::EnqueueEvent(int cmd, int stamp, size_t length, RingBuffer& ringBuffer) {
  EnqueueDataEvent(cmd, stamp, length, ringBuffer);
}

void AbstractTcpClient::EnqueueEvent(std::shared_ptr<NetEvent> evt) {
  const Lock lock(*mutex_);
  _eventQueues.push_back(std::move(evt));
}

void AbstractTcpClient::QueueStatus(std::string_view name) {
  auto evt = std::make_shared<NetStatusEvent>();
  evt->Init(name);
  EnqueueEvent(std::move(evt));
}

void AbstractTcpClient::OnTimerHandler(float) {
  EndCoolDownWhenDue();
  HandleEvent();
}

void AbstractTcpClient::HandleEvent() {
  // What is queued meanwhile waits for the next frame, so that a flood cannot make this one endless. Events are taken
  // one by one, since a callback may discard the rest.
  std::unique_lock lock(*mutex_);
  size_t count = _eventQueues.size();
  lock.unlock();
  for (std::shared_ptr<NetEvent> evt; count > 0 && (evt = _GetEvent()); --count) {
    if (auto* data = dynamic_cast<NetDataEvent*>(evt.get())) {
      Deliver(*data);
      ObjectPool::ReturnInstance(std::static_pointer_cast<NetDataEvent>(std::move(evt)));
    } else {
      DispatchEvent(*evt);
      if (const auto callback = netStatuCallBack) callback(evt->type, "");
    }
  }
}

std::shared_ptr<NetEvent> AbstractTcpClient::_GetEvent() {
  const Lock lock(*mutex_);
  if (_eventQueues.empty()) return nullptr;
  auto evt = std::move(_eventQueues.front());
  _eventQueues.pop_front();
  return evt;
}

void AbstractTcpClient::Deliver(NetDataEvent& evt) {
  // Even when nobody wants it: the next body lies behind this one in the ring.
  evt.loadBody();
  DispatchEvent(evt);
  SynLastHeartBeatTime();
  if (evt.cmd() == kHeartbeatCommand) return;
  // A copy, since the callback may replace itself.
  if (const auto callback = dataInCallBack) callback(evt.cmd(), evt.body());
}

}  // namespace kelt
