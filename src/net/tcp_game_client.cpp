/*
 * Runs each connection attempt on a detached thread that connects, then alternates between keeping
 * the connection alive and receiving. The thread and the connection share a recursive mutex, and
 * the thread reaches the connection through an owner pointer that is cleared when the attempt is
 * abandoned. Sends go straight to the socket from the calling thread, and what it does not take
 * waits in the attempt's backlog until a later send or the next keep-alive pass. Failures on
 * either side come together in ReConnect or a queued status.
 */
#include "net/tcp_game_client.h"

#include <thread>

#include "app/logger.h"
#include "net/events/net_data_event.h"
#include "net/ipv6_support_midleware.h"
#include "net/packets/tcp_buffer.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/time.h"
#include "platform/web/tcp_socket.h"

namespace kelt {
namespace {

using text::FromBool;

// Serves both as the longest wait for incoming bytes and as the pause of an idle thread, so it
// also bounds how soon a backlog is tried again.
constexpr std::chrono::milliseconds kPollInterval{24};
// A server that has left this much unread counts as dead.
constexpr size_t kLargestBacklog = 64 * 1024 * 1024;

}  // namespace

// One socket and its thread. The connection calls it with the mutex held; the thread takes the mutex to call back.
class TcpGameClient::Attempt {
 public:
  explicit Attempt(TcpGameClient& owner)
      : mutex_(owner.mutex_), owner_(&owner), socket_(owner._newIp, owner._port, MAX_RECEIVE) {}

  // Needs the mutex. Without an owner, the thread's next WithOwner returns false, which ends Run.
  void Abandon() {
    owner_ = nullptr;
    socket_.Close();
  }

  // Sends what is left over and then `bytes`, as far as the socket takes them now.
  void Write(ByteSpan bytes) {
    if (backlog_.size() > kLargestBacklog) throw SocketError(ENOBUFS);
    // Older bytes go first. If 10 are left and the socket takes 4, the other 6 stay and the new
    // bytes are queued whole behind them, which keeps the stream in order.
    if (!backlog_.empty()) backlog_.erase(backlog_.begin(), backlog_.begin() + socket_.SendSome(backlog_));
    if (backlog_.empty() && !bytes.empty()) bytes = bytes.subspan(socket_.SendSome(bytes));
    backlog_.insert(backlog_.end(), bytes.begin(), bytes.end());
  }

  void Run() {
    // Connecting happens outside the mutex, so a slow server does not block callers that send or
    // close.
    const std::optional<std::string> error = FailureOf([this] { socket_.WaitConnected(); });
    WithOwner([&] { owner_->ConnectedCallback(error); });
    bool connected = false;
    // If ConnectedCallback has abandoned the attempt after an error, this first check already ends
    // the thread.
    while (WithOwner([&] { connected = KeepAlive(); })) {
      // After the peer's close the thread no longer reads, but goes on with KeepAlive at the poll
      // interval.
      connected && !peerClosed_ ? AsynReceive() : std::this_thread::sleep_for(kPollInterval);
    }
  }

 private:
  template <class Action>
  static std::optional<std::string> FailureOf(Action action) {
    try {
      action();
      return std::nullopt;
    } catch (const std::exception& exception) {
      return exception.what();
    }
  }

  // False once the attempt has been abandoned.
  template <class Action>
  bool WithOwner(Action action) {
    // The mutex has to be recursive, since actions call methods of the owner that lock it again.
    // The owner is tested once more after the action, which may itself have abandoned this
    // attempt.
    const Lock lock(*mutex_);
    if (owner_) Guarded(action);
    return owner_ != nullptr;
  }

  // False while the connection counts as offline.
  bool KeepAlive() {
    TcpGameClient& owner = *owner_;
    // An empty write pushes out the backlog. With false, a failure queues a status but starts no
    // reconnect from here.
    if (owner.isConnected() && !backlog_.empty()) owner.Write({}, false);
    if (const double now = Time::realtimeSinceStartup(); now >= nextBeat_) {
      // The delay is in milliseconds and the clock in seconds: 5000 at time 12.0 sets the next
      // beat to 17.0. It is read at each beat, so a changed setting applies from the following
      // one.
      nextBeat_ = now + mHeartbeatDelay / 1000.0;
      owner.Beat();
    }
    return owner.isConnected();
  }

  void AsynReceive() {
    std::vector<Packet> packets;
    const std::optional<std::string> error =
        FailureOf([&] { peerClosed_ = !_dataInBuffer.TryGetSocketData(socket_, kPollInterval, packets); });
    // Packets completed before an error are handed over before the reconnect begins.
    if (!packets.empty()) WithOwner([&] { owner_->Receive(packets); });
    if (!error) return;
    // A server that fails every connection at once must not be called in a tight loop.
    if (WithOwner([] {})) std::this_thread::sleep_for(kPollInterval);
    WithOwner([&] { owner_->ReConnect(*error); });
  }

  // Shared rather than borrowed, because the detached thread may still lock it after the
  // connection has been destroyed.
  const std::shared_ptr<std::recursive_mutex> mutex_;
  // These two are guarded by the mutex.
  TcpGameClient* owner_;
  Bytes backlog_;

  TcpSocket socket_;
  TcpBuffer _dataInBuffer;
  double nextBeat_ = 0;
  bool peerClosed_ = false;
};

TcpGameClient::~TcpGameClient() { AbandonAttempt(); }

void TcpGameClient::AsynConnectHandler() {
  _newIp = IPv6SupportMidleware::GetIPType(_ip);
  Logger::Log("TcpGameClient:AsynConnectHandler() _newIp:{},_port:{},useTcpClinet:False,_ip:{}", _newIp, _port, _ip);
  try {
    StartAttempt();
  } catch (const std::exception& exception) {
    AbandonAttempt();
    _connecting = false;
    // Saved before ReConnect, so that the test below sees the state in which this attempt began.
    const bool wasReconnecting = _reconnecting;
    // When this was the reconnect already, the call only records the reason.
    ReConnect(exception.what());
    if (wasReconnecting) ReportAttemptFailed();
    Logger::Log("TcpGameClient:AsynConnectHandler() 连接异常");
  }
}

void TcpGameClient::StartAttempt() {
  AbandonAttempt();
  attempt_ = std::make_shared<Attempt>(*this);
  // The thread holds its own reference to the attempt, which therefore lives until Run returns,
  // even after attempt_ has been reset.
  std::thread(&Attempt::Run, attempt_).detach();
}

void TcpGameClient::AbandonAttempt() {
  const Lock lock(*mutex_);
  _isConnectSuccess = false;
  // The local reference keeps the attempt alive during the call, even if the thread has already
  // finished.
  if (const auto attempt = std::exchange(attempt_, nullptr)) attempt->Abandon();
}

void TcpGameClient::ConnectedCallback(const std::optional<std::string>& error) {
  Logger::Log("TcpGameClient:ConnectedCallback() e.SocketError:{}, _isConnectSuccess:{},_className:{}",
              error.value_or("Success"), FromBool(!error), className);
  SynLastHeartBeatTime();
  if (error) {
    AbandonAttempt();
    return ReportAttemptFailed();
  }
  Logger::Log("TcpGameClient:ConnectedCallback() _reconnecting:{}, _curSocket.Connected:True", FromBool(_reconnecting));
  ReportConnected();
}

void TcpGameClient::Receive(std::vector<Packet>& packets) {
  for (Packet& packet : packets) {
    if (Accept(packet)) EnqueueEvent(packet.cmd, packet.stamp, std::move(packet.body));
  }
}

void TcpGameClient::Sending(ByteSpan sendBytes, bool mainTherad) {
  const Lock lock(*mutex_);
  if (_isConnectSuccess) {
    StartStopwatch();
    Write(sendBytes, mainTherad);
  } else if (mainTherad && !_connecting) {
    ReConnect("send offlined: _className:" + className);
  }
}

void TcpGameClient::Write(ByteSpan bytes, bool mainTherad) {
  try {
    // A script can set the flag that says there is one.
    if (!attempt_) throw SocketError(ENOTCONN);
    attempt_->Write(bytes);
  } catch (const SocketError& error) {
    // During a reconnect the flags are left alone, so a failed send does not disturb the attempt
    // under way.
    if (!_reconnecting) {
      _isConnectSuccess = false;
      _connecting = false;
    }
    QueueStatus(status_.envMsgSendFail);
    if (mainTherad) ReConnect(fmt::format("{}{}:TcpGameClient.Sending:{}", error.what(), className, error.code()));
  }
}

void TcpGameClient::Close() {
  const Lock lock(*mutex_);
  Logger::Log("TcpGameClient:Close() _socket={},_isConnectSuccess={}, _ip={}, _port={}", attempt_ ? "Socket" : "",
              FromBool(_isConnectSuccess), _ip, _port);
  _connecting = false;
  AbandonAttempt();
}

// Closing first takes the owner away from the thread, so it cannot queue more packets once the
// base has been cleared.
void TcpGameClient::Clear() {
  const Lock lock(*mutex_);
  Close();
  AbstractTcpClient::Clear();
}

// The listener is filed under the event type derived from `cmd`, so removing it takes the same
// `cmd`.
void TcpGameClient::AddDataPacketListener(int cmd, OnEventHandler handler) {
  AddEventListener(NetDataEvent::TypeOf(cmd), handler);
}

void TcpGameClient::RemoveDataPacketListener(int cmd, OnEventHandler handler) {
  RemoveEventListener(NetDataEvent::TypeOf(cmd), handler);
}

}  // namespace kelt
