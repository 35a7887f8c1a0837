#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/timer.h"
#include "net/events/event_dispatcher.h"
#include "platform/base/bytes.h"

namespace kelt {

class NetDataEvent;
class RingBuffer;
struct Packet;

/// A long-lived connection to a game server, apart from its transport: stamps, the heartbeat time-out, the reconnect
/// rule, and the queue that takes packets and statuses to the main thread.
///
/// It is made, used and destroyed on the main thread. A transport's own thread may enter while it holds `mutex_`, which
/// makes each change of state whole. Nothing waits or calls a script while holding it.
class AbstractTcpClient : public EventDispatcher {
 public:
  static constexpr int CONNECT_TIMEOUT = 3000;
  static constexpr int HEARTBEAT_DELAY = 3000;
  static constexpr int HEARTBEAT_TIMEOUT = 15000;
  static constexpr int MAX_RECONNECT = 1;

  // Shared by all connections; times are milliseconds.

  /// The cool-down after the automatic attempts are used up. It does not bound an attempt.
  static inline std::atomic<int> mConnectTimeout = CONNECT_TIMEOUT;
  static inline std::atomic<int> mHeartbeatDelay = HEARTBEAT_DELAY;
  static inline std::atomic<int> mHeartbeatTimeout = HEARTBEAT_TIMEOUT;
  /// Automatic attempts for each outage.
  static inline std::atomic<int> mMaxReconnect = MAX_RECONNECT;

  /// The one shared connection. It takes its name from the first call.
  static AbstractTcpClient& GetIns(std::string_view name);
  static std::unique_ptr<AbstractTcpClient> createNewIns(std::string_view name);

  /// A request's frame. One without a body carries an empty MessagePack map.
  static Bytes TransBytes(int cmd, std::optional<ByteSpan> bs, int res);
  static std::array<uint8_t, 4> intC2S(int value);

  ~AbstractTcpClient() override;

  virtual void Connect(std::string ip, int port, int serverId);
  /// Starts an attempt to the stored target.
  void Connecting();
  /// Reconnects even while an attempt is under way or the automatic ones are used up.
  virtual void forceReconnect(std::string_view msg);
  virtual void Close() = 0;
  /// Discards what has not been delivered, and starts the stamps afresh.
  virtual void Clear();
  void Init() { Clear(); }

  /// Each returns the request's stamp. A request made while offline is dropped.
  int SendBytes(int cmd, std::optional<ByteSpan> bytes);
  int Send(int cmd, std::optional<ByteSpan> bytes) { return SendBytes(cmd, bytes); }
  int SendString(int cmd, std::string_view json) { return SendBytes(cmd, AsBytes(json)); }
  virtual void Sending(ByteSpan sendBytes, bool mainTherad) = 0;

  /// Reconnects when nothing has been delivered for `mHeartbeatTimeout`.
  virtual void CheckBeat();
  void SynLastHeartBeatTime();

  bool isConnected() const { return _isConnectSuccess; }
  bool GetIsConnectSuccess() const { return _isConnectSuccess; }
  void SetIsConnectSuccess(bool value) { _isConnectSuccess = value; }
  bool GetConnecting() const { return _connecting; }
  void SetConnecting(bool value) { _connecting = value; }
  bool GetReconnecting() const { return _reconnecting; }
  void SetReconnecting(bool value) { _reconnecting = value; }
  int GetReconnectedNum() const;
  void SetReconnectedNum(int num);
  /// Milliseconds from the first send after a receipt to the next receipt.
  int netDelay() const { return _netDelay; }

  /// False for a stale packet, and for a damaged one, which is logged.
  bool Accept(const Packet& packet);
  void EnqueueEvent(int cmd, int stamp, std::optional<Bytes> body);
  void EnqueueEvent(int cmd, int stamp, size_t length, RingBuffer& ringBuffer);
  virtual void EnqueueEvent(std::shared_ptr<NetEvent> evt);
  /// Delivers the queued events. It runs by itself every frame.
  void HandleEvent();

  /// While set, silence does not cause a reconnect.
  std::atomic<bool> dotCutNet = false;
  std::function<void(int cmd, std::optional<ByteSpan> body)> dataInCallBack;
  std::function<void(std::string_view status, std::string_view message)> netStatuCallBack;

 protected:
  using Lock = std::lock_guard<std::recursive_mutex>;

  struct StatusNames {
    std::string_view envMsgSuc, envMsgRecSuc, envMsgFail, envMsgTimeOut, envMsgDisCon, envMsgSendFail;

    /// Empty names for a client that is neither "game" nor "scene".
    static StatusNames Of(std::string_view clientName);
  };

  explicit AbstractTcpClient(std::string_view name);

  virtual void InitEvent();
  /// Starts an attempt on the transport.
  virtual void AsynConnectHandler() = 0;
  /// The automatic attempts are used up.
  virtual void reconnectFail() = 0;

  /// Makes an automatic attempt, or gives up; it is only logged while one is under way.
  void ReConnect(std::string_view msg);
  void ReportConnected();
  void ReportAttemptFailed();
  void QueueStatus(std::string_view name);
  /// When connected, sends a heartbeat and checks for silence.
  void Beat();
  void StartStopwatch();
  /// Ends the reconnect after `mConnectTimeout`, unless another attempt starts first.
  void StartCoolDown();

  /// Shared with the transport's thread, which may outlive the connection.
  const std::shared_ptr<std::recursive_mutex> mutex_ = std::make_shared<std::recursive_mutex>();
  const std::string className;
  StatusNames status_;
  std::string _ip;
  /// The address in use, after the address-family probe.
  std::string _newIp;
  int _port = 0;
  int _serverId = 0;
  /// On the real clock. None from the start of an attempt until the silence begins to count.
  std::optional<double> lastHeartBeatTime;
  std::atomic<bool> _isConnectSuccess = false;
  std::atomic<bool> _connecting = false;
  std::atomic<bool> _reconnecting = false;

 private:
  void OnTimerHandler(float delay);
  void EndCoolDownWhenDue();
  void ClearForReconnect();
  bool canHandle(int cmd, int stamp);
  template <class... Args>
  void EnqueueDataEvent(Args&&... args);
  std::shared_ptr<NetEvent> _GetEvent();
  void Deliver(NetDataEvent& evt);

  const Bytes headPackCopy;
  Timer _HandleMsgTimer{0, 0};
  std::deque<std::shared_ptr<NetEvent>> _eventQueues;
  std::unordered_map<int, int> msgList;
  /// Unsigned, so that it may wrap.
  uint32_t _stamp = 1;
  std::atomic<int> _reconnectedNum = 0;
  std::atomic<int> _netDelay = 0;
  std::optional<double> stopwatchStart_;
  std::optional<double> coolDownEnd_;
};

}  // namespace kelt
