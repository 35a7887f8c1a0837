/*
 * Gives blocking calls over non-blocking sockets: each transfer tries the system call first and,
 * when that would block, waits in poll and tries again. Close sets an atomic flag and then shuts
 * the socket down, so the threads it wakes find the flag and can tell their own side's close from
 * the peer's. The listener waits in accept4 itself and wraps what it accepts in the same socket
 * class.
 */
#include "platform/web/tcp_socket.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kelt {
namespace {

class Endpoint {
 public:
  Endpoint(const std::string& address, int port) {
    if (!std::in_range<uint16_t>(port)) Fail("{} is not a port", port);
    if (in_addr four; inet_pton(AF_INET, address.c_str(), &four) == 1) {
      forms_.v4 = {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = four};
    } else if (in6_addr six; inet_pton(AF_INET6, address.c_str(), &six) == 1) {
      forms_.v6 = {.sin6_family = AF_INET6, .sin6_port = htons(port), .sin6_addr = six};
    } else {
      Fail("\"{}\" is not a numeric address", address);
    }
  }

  sockaddr* get() { return &forms_.any; }
  socklen_t size() const { return forms_.any.sa_family == AF_INET ? sizeof forms_.v4 : sizeof forms_.v6; }
  // The port lies at the same offset in both address forms, so reading it through `v4` also serves
  // IPv6.
  int port() const { return ntohs(forms_.v4.sin_port); }

  Descriptor OpenSocket(int flags) const {
    Descriptor descriptor(socket(forms_.any.sa_family, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
    if (!descriptor) throw SocketError(errno);
    return descriptor;
  }

 private:
  union {
    sockaddr any;
    sockaddr_in v4;
    sockaddr_in6 v6;
  } forms_;
};

template <class Value>
void SetOption(const Descriptor& socket, int level, int name, const Value& value) {
  // The size comes from the deduced type, so a caller must pass the very type the option expects,
  // such as int or linger.
  setsockopt(socket.get(), level, name, &value, sizeof value);
}

}  // namespace

TcpSocket::TcpSocket(const std::string& address, int port, std::optional<int> receiveBufferSize) {
  Endpoint endpoint(address, port);
  descriptor_ = endpoint.OpenSocket(SOCK_NONBLOCK);
  SetOption(descriptor_, IPPROTO_TCP, TCP_NODELAY, 1);
  // Set before connecting, because TCP settles its window scale in the handshake.
  if (receiveBufferSize) SetOption(descriptor_, SOL_SOCKET, SO_RCVBUF, *receiveBufferSize);
  // EINPROGRESS is the usual answer of a non-blocking connect. Another error is kept for
  // WaitConnected to throw.
  if (connect(descriptor_.get(), endpoint.get(), endpoint.size()) != 0 && errno != EINPROGRESS) connectError_ = errno;
}

TcpSocket::TcpSocket(Descriptor descriptor) : descriptor_(std::move(descriptor)) {
  SetOption(descriptor_, IPPROTO_TCP, TCP_NODELAY, 1);
}

void TcpSocket::WaitConnected() {
  if (connectError_ == 0) {
    // The socket turns writable when the attempt ends, well or badly, and SO_ERROR tells which.
    // Reading that option clears it, so the code is kept and a second call throws the same error.
    Await(POLLOUT, kForever);
    socklen_t size = sizeof connectError_;
    getsockopt(descriptor_.get(), SOL_SOCKET, SO_ERROR, &connectError_, &size);
  }
  if (connectError_ != 0) throw SocketError(connectError_);
}

std::optional<size_t> TcpSocket::Receive(std::span<uint8_t> buffer, Timeout timeout) {
  do {
    const ssize_t count = recv(descriptor_.get(), buffer.data(), buffer.size(), 0);
    // Tested before the count, since a shutdown from this side makes recv return 0, which would
    // pass for the peer's orderly end.
    if (closed_) throw SocketError(ECONNABORTED);
    if (count >= 0) return count;
    if (errno != EAGAIN) throw SocketError(errno);
  } while (Await(POLLIN, timeout));
  return std::nullopt;
}

size_t TcpSocket::SendSome(ByteSpan bytes) {
  // Without MSG_NOSIGNAL a send to a dead peer raises SIGPIPE, which by default ends the process.
  const ssize_t count = send(descriptor_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
  if (count < 0 && errno != EAGAIN) throw SocketError(errno);
  return count < 0 ? 0 : count;
}

void TcpSocket::Send(ByteSpan bytes, Timeout timeout) {
  // Held until the last byte is out, so that another Send cannot slip in between two parts. If the
  // system takes 60 of 100 bytes, the loop waits and offers the other 40, with the full timeout
  // again. SendSome itself takes no lock.
  const std::lock_guard lock(sendMutex_);
  while (!(bytes = bytes.subspan(SendSome(bytes))).empty()) {
    if (!Await(POLLOUT, timeout)) throw SocketError(ETIMEDOUT);
  }
}

// The descriptor stays open until destruction: its number must not be reused beneath a thread that still waits on it.
void TcpSocket::Close() {
  // The flag comes first: a thread woken by the shutdown must already find it set.
  closed_ = true;
  shutdown(descriptor_.get(), SHUT_RDWR);
}

// Lingering for zero seconds makes the closing of the descriptor discard unsent data and send a
// reset.
void TcpSocket::ResetOnDestruction() { SetOption(descriptor_, SOL_SOCKET, SO_LINGER, linger{1, 0}); }

bool TcpSocket::Await(short events, Timeout timeout) const {
  pollfd target{descriptor_.get(), events};
  // A negative timeout waits without end, and a signal restarts the wait with the full timeout.
  // Poll also reports errors and hang-ups that were not asked for, so a broken socket counts as
  // ready and the caller's next recv or send meets the error.
  const int ready = closed_ ? 0 : TEMP_FAILURE_RETRY(poll(&target, 1, timeout.count()));
  if (closed_ || ready < 0) throw SocketError(closed_ ? ECONNABORTED : errno);
  return ready > 0;
}

TcpListener::TcpListener(int port, const std::string& address) {
  Endpoint endpoint(address, port);
  descriptor_ = endpoint.OpenSocket(0);
  SetOption(descriptor_, SOL_SOCKET, SO_REUSEADDR, 1);
  socklen_t size = endpoint.size();
  // getsockname writes the bound address back into `endpoint`, which is how port 0 becomes the
  // number the system chose.
  if (bind(descriptor_.get(), endpoint.get(), size) != 0 || listen(descriptor_.get(), SOMAXCONN) != 0 ||
      getsockname(descriptor_.get(), endpoint.get(), &size) != 0) {
    Fail("Cannot listen on port {}: {}", port, SystemErrorText());
  }
  port_ = endpoint.port();
}

std::unique_ptr<TcpSocket> TcpListener::Accept() {
  while (true) {
    // An accepted socket does not inherit the non-blocking mode on Linux, so it is asked for here.
    Descriptor accepted(accept4(descriptor_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (closed_) return nullptr;
    if (accepted) return std::make_unique<TcpSocket>(std::move(accepted));
    // ECONNABORTED means that a client left before it was accepted, which is no reason to stop
    // listening.
    if (errno != EINTR && errno != ECONNABORTED) throw SocketError(errno);
  }
}

void TcpListener::Close() {
  closed_ = true;
  shutdown(descriptor_.get(), SHUT_RDWR);
}

}  // namespace kelt
