#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "net/packets/frame.h"
#include "platform/web/tcp_socket.h"

namespace kelt::sample {

/// One client of a PacketPort.
class Session {
 public:
  Session(std::unique_ptr<TcpSocket> socket, int id) : socket_(std::move(socket)), id_(id) {}

  /// From 1, in order of arrival.
  int id() const { return id_; }
  /// Any thread. A large body goes compressed. A client that has gone, or does not read, is dropped.
  void Send(int cmd, int stamp, ByteSpan body);
  void Close() { socket_->Close(); }

 private:
  friend class PacketPort;

  std::unique_ptr<TcpSocket> socket_;
  int id_;
};

/// A loopback port that speaks the frames of docs/protocols/game-connection.md, with a thread for each client. It
/// answers heartbeats itself.
class PacketPort {
 public:
  /// Each may be empty. They run on the client's thread; an exception ends that client's session.
  struct Handlers {
    std::function<void(Session&)> joined;
    std::function<void(Session&, const Packet&)> received;
    std::function<void(Session&)> left;
  };

  /// Port 0 takes a free one.
  PacketPort(int port, Handlers handlers);
  ~PacketPort();

  int port() const { return listener_.port(); }
  /// Pushes a packet to every client but `except`.
  void Broadcast(int cmd, ByteSpan body, const Session& except);

 private:
  struct Client {
    std::shared_ptr<Session> session;
    std::atomic<bool> gone = false;
    std::thread thread;
  };

  void AcceptAll();
  void Serve(Client& client);
  void Converse(Session& session) const;

  const Handlers handlers_;
  TcpListener listener_;
  std::mutex mutex_;
  std::list<Client> clients_;
  std::thread acceptor_;
};

}  // namespace kelt::sample
