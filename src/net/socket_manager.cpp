#include "net/socket_manager.h"

#include "app/event_manager.h"
#include "net/buffers/byte_buffer.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/script/lua_machine.h"
#include "platform/web/tcp_client.h"

namespace kelt {
namespace {

constexpr size_t kLengthSize = sizeof(int32_t);
constexpr std::string_view kClosedByPeer = "bytesRead < 1";

template <class... Data>
void Dispatch(SocketManager* context, std::string_view name, const Data&... data) {
  EventManager::Dispatch(reflect::ToValue(context), std::string(name), {reflect::ToValue(data)...});
}

}  // namespace

// Shared with the events in the queue, which may outlive the connection and the manager.
struct SocketManager::Backlog {
  bool full() const { return frames > kMaxWaitingFrames || bytes > kMaxWaitingBytes; }

  void Taken(size_t size) {
    --frames;
    bytes -= size;
    if (full()) return;
    if (const auto reader = client.lock()) reader->ResumeReading();
  }

  std::weak_ptr<TcpClient> client;
  size_t frames = 0;
  size_t bytes = 0;
};

SocketManager& SocketManager::instance() {
  static SocketManager _instance{TheInstance()};
  return _instance;
}

SocketManager::SocketManager() { Log::Error("Please use instance to get SocketManager"); }
SocketManager::~SocketManager() { DropClient(); }

void SocketManager::Connect(std::string ip, int port) {
  _ip = std::move(ip);
  _port = port;
  _Connect();
}

void SocketManager::Reconnect() {
  Close();
  _Connect();
}

void SocketManager::_Connect() {
  DropClient();
  Init();
  const TcpClient::Handlers handlers{.connected = std::bind_front(&SocketManager::_OnConnect, this),
                                     .received = std::bind_front(&SocketManager::_OnReceive, this),
                                     .ended = std::bind_front(&SocketManager::OnEnded, this),
                                     .sendFailed = _OnWrite};
  try {
    _client = std::make_shared<TcpClient>(_ip, _port, handlers, MAX_READ);
    backlog_ = std::make_shared<Backlog>();
    backlog_->client = _client;
  } catch (const Error& error) {
    Dispatch(this, SOCKET_CLOSE);
    isLogin = false;
    Log::Error("{}", error.what());
  }
}

void SocketManager::_OnConnect() {
  established_ = true;
  Dispatch(this, SOCKET_CONNECT);
}

void SocketManager::_OnReceive(ByteSpan bytes) {
  _memStream.insert(_memStream.end(), bytes.begin(), bytes.end());
  ByteSpan rest = _memStream;
  // An empty payload is whole once its length has come.
  while (rest.size() >= kLengthSize) {
    ByteReader frame(rest);
    const auto length = frame.Read<int32_t>();
    if (length < 0)
      return OnEnded(fmt::format("The peer at {}:{} sent a frame with the length {}", _ip, _port, length));
    if (length > maxFrameLength) {
      return OnEnded(fmt::format("The peer at {}:{} sent a frame with the length {}, above the {} allowed", _ip, _port,
                                 length, maxFrameLength));
    }
    if (frame.remaining() < static_cast<size_t>(length)) break;
    _OnReceivedMessage(frame.ReadSpan(length));
    rest = frame.ReadRest();
  }
  _memStream.erase(_memStream.begin(), _memStream.end() - rest.size());
  if (_client && backlog_->full()) _client->PauseReading();
  // Last of all: the collector may run finalisers, and a script's finaliser may close or reconnect this socket.
  LuaMachine::AddMemoryPressure(std::exchange(pressure_, 0));
}

void SocketManager::_OnReceivedMessage(ByteSpan payload) {
  const auto taken = [backlog = backlog_, size = payload.size()] { backlog->Taken(size); };
  const reflect::Value buffer = reflect::ToValue(std::make_shared<ByteBuffer>(ToBytes(payload)));
  if (!EventManager::Dispatch(reflect::ToValue(this), std::string(SOCKET_DATA), {buffer}, taken)) return;
  // Lua sees only a small box; the buffer is freed by its finaliser, once a cycle has found the box dead. Weighed as if
  // Lua held it, a flood of frames paces the collector by all it holds. The factor of 2 is a margin, not a derived
  // figure: a flood of empty frames for a minute stays within 20 MiB of calm with 1 as with 2, and 2 only has the
  // collector step sooner. A reader is weighed once, at its full size: it never grows, and what a script reads out of
  // it is Lua's own. Only a script's writer grows later, by what the script writes, which no peer can make it do.
  pressure_ += 2 * (sizeof(ByteBuffer) + payload.size());
  ++backlog_->frames;
  backlog_->bytes += payload.size();
}

void SocketManager::OnEnded(const std::string& error) {
  const std::string reason(error.empty() ? kClosedByPeer : error);
  const bool wasEstablished = established_;
  Close();
  Dispatch(this, SOCKET_ERROR, reason);
  if (wasEstablished) Log::Error("Error: Connection was closed by the server -> {}", reason);
}

void SocketManager::SendMessage(ByteBuffer& buffer) {
  ByteBuffer frame;
  frame.WriteBytes(buffer.ToBytes());
  buffer.Close();
  if (!_client || !_client->connected()) return Log::Error("client.connected----->>false");
  _client->Send(frame.ToBytes());
}

void SocketManager::_OnWrite(const std::string& error) { Log::Error("Error: SocketManager._OnWrite -> {}", error); }

void SocketManager::Close() {
  if (_client) Dispatch(this, SOCKET_CLOSE);
  DropClient();
  isLogin = false;
}

void SocketManager::Despose() {
  Close();
  Init();
}

void SocketManager::DropClient() {
  established_ = false;
  // Closed by hand, since a script may still hold it.
  if (const auto client = std::exchange(_client, nullptr)) client->Close();
}

}  // namespace kelt
