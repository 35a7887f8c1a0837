/*
 * Runs a TCP port with one thread that accepts and one thread for each client. A client's thread
 * reads packets, answers heartbeats itself and hands the rest to the handlers. `mutex_` guards the
 * client list, and sessions are shared pointers, so a broadcast can go on using one whose client
 * has been removed.
 */
#include "packet_port.h"

#include "net/packets/tcp_buffer.h"
#include "platform/base/compression.h"
#include "platform/base/log.h"

namespace kelt::sample {
namespace {

constexpr size_t kCompressFrom = 1024;
constexpr std::chrono::seconds kSendTimeout{5};

}  // namespace

void Session::Send(int cmd, int stamp, ByteSpan body) {
  const Bytes packed = body.size() >= kCompressFrom ? compression::ZlibCompress(body) : Bytes();
  // Compression is kept only if it saves bytes, and the limit below applies to what is sent, so a
  // body above it may still pass once compressed.
  const bool compressed = !packed.empty() && packed.size() < body.size();
  const ByteSpan onWire = compressed ? packed : body;
  if (onWire.size() > MAX_RECEIVE) return Log::Warning("A body of command {} is too large to send", cmd);
  try {
    socket_->Send(EncodeFrame(cmd, stamp, onWire, compressed), kSendTimeout);
  } catch (const SocketError&) {
    // The error stays here, because a broadcast sends from another client's thread, which must not
    // end for this one's failure.
    Close();
  }
}

PacketPort::PacketPort(int port, Handlers handlers)
    : handlers_(std::move(handlers)), listener_(port), acceptor_([this] { Guarded([this] { AcceptAll(); }); }) {}

PacketPort::~PacketPort() {
  // The order matters: once the acceptor has been joined, the list can no longer grow. The mutex
  // is not held here, since a `left` handler may broadcast, which locks it, and the joins would
  // then wait forever.
  listener_.Close();
  acceptor_.join();
  for (Client& client : clients_) client.session->Close();
  for (Client& client : clients_) client.thread.join();
}

void PacketPort::AcceptAll() {
  for (int id = 1; auto socket = listener_.Accept(); ++id) {
    const std::lock_guard lock(mutex_);
    for (Client& old : clients_) {
      // Joining under the lock works because `gone` is set last in `Serve`, when that thread needs
      // the lock no more.
      if (old.gone) old.thread.join();
    }
    clients_.remove_if([](const Client& old) { return !old.thread.joinable(); });
    // The thread keeps a reference to this element, so the container must not move its elements.
    Client& client = clients_.emplace_back();
    client.session = std::make_shared<Session>(std::move(socket), id);
    client.thread = std::thread(&PacketPort::Serve, this, std::ref(client));
  }
}

void PacketPort::Serve(Client& client) {
  Session& session = *client.session;
  try {
    Converse(session);
  } catch (const SocketError&) {
    // Clients come and go.
  } catch (const std::exception& exception) {
    Log::Warning("Dropping client {}: {}", session.id(), exception.what());
  }
  session.Close();
  if (handlers_.left) Guarded([&] { handlers_.left(session); });
  client.gone = true;
}

void PacketPort::Converse(Session& session) const {
  if (handlers_.joined) handlers_.joined(session);
  TcpBuffer framer;
  for (std::vector<Packet> packets; framer.TryGetSocketData(*session.socket_, TcpSocket::kForever, packets);) {
    // Empties `packets` before the next read, so that no packet is handled twice.
    for (const Packet& packet : std::exchange(packets, {})) {
      if (packet.cmd == kHeartbeatCommand) {
        session.Send(kHeartbeatCommand, 0, {});
      } else if (handlers_.received) {
        handlers_.received(session, packet);
      }
    }
  }
}

void PacketPort::Broadcast(int cmd, ByteSpan body, const Session& except) {
  std::vector<std::shared_ptr<Session>> others;
  {
    const std::lock_guard lock(mutex_);
    for (const Client& client : clients_) {
      if (client.session.get() != &except) others.push_back(client.session);
    }
  }
  // Sent without the lock, since one stalled client may take the full send timeout and would hold
  // up accepting and other broadcasts.
  for (const auto& other : others) other->Send(cmd, 0, body);
}

}  // namespace kelt::sample
