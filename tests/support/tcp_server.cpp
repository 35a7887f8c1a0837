/*
 * Accepts connections on a thread of its own and gives each, as a `TcpPeer`, either to a handler
 * on a further thread or to the queue that `Accept` takes from. A peer collects what arrives in
 * `unread`, from which all its reads are served; with TLS, the bytes pass through a session in
 * memory first. Destruction has an order: stop accepting, close the connections, then join the
 * handlers.
 */
#include "support/tcp_server.h"

#include <arpa/inet.h>

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "platform/web/tcp_socket.h"
#include "support/tls_identity.h"

namespace kelt::test {
namespace {

using namespace std::chrono_literals;

constexpr size_t kBlockSize = 16 * 1024;
constexpr auto kPatience = 60s;

}  // namespace

struct TcpPeer::State {
  State(std::unique_ptr<TcpSocket> socket, int index, SSL_CTX* context) : index(index), socket_(std::move(socket)) {
    if (!context) return;
    tls_.reset(SSL_new(context), SSL_free);
    // With memory BIOs the session never touches the socket: `Fill` feeds it what was received,
    // and `FlushTls` sends what it produced. The session owns both.
    SSL_set_bio(tls_.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    SSL_set_accept_state(tls_.get());
  }

  // Null after a reset.
  std::shared_ptr<TcpSocket> socket() {
    const std::lock_guard lock(socketMutex_);
    // A shared copy, so the socket outlives a `Reset` on another thread while this one is still
    // using it.
    return socket_;
  }

  void Reset() {
    const std::lock_guard lock(socketMutex_);
    // The reset takes effect when the last holder lets go of the socket.
    if (const auto socket = std::exchange(socket_, nullptr)) socket->ResetOnDestruction();
  }

  // Adds what arrives next to `unread`.
  void Fill() {
    uint8_t block[kBlockSize];
    // Waits without `tlsMutex_`, so another thread can write meanwhile.
    const size_t count = LiveSocket()->Receive(block, kPatience).value_or(0);
    if (count == 0) Fail("The client has closed or gone silent");
    if (!tls_) return void(unread += AsText({block, count}));

    const std::lock_guard lock(tlsMutex_);
    BIO_write(SSL_get_rbio(tls_.get()), block, count);
    int plain = 0;
    while ((plain = SSL_read(tls_.get(), block, sizeof block)) > 0) unread += AsText(ByteSpan(block, plain));
    // Wanting more input is the normal outcome, also in the middle of the handshake. Any other
    // outcome fails only if nothing is unread, so text that came just before the end is still
    // delivered.
    if (SSL_get_error(tls_.get(), plain) != SSL_ERROR_WANT_READ && unread.empty()) Fail("The TLS session has ended");
    // Needed even if no text came out, since `SSL_read` also produces the handshake's answers.
    FlushTls();
  }

  void Write(std::string_view bytes) {
    if (!tls_) return LiveSocket()->Send(AsBytes(bytes));
    const std::lock_guard lock(tlsMutex_);
    // Only `Fill` takes in the client's part of the handshake, so reading has to complete it
    // before the first write.
    if (!bytes.empty() && SSL_write(tls_.get(), bytes.data(), bytes.size()) <= 0) Fail("The TLS session is not open");
    FlushTls();
  }

  const int index;
  std::string unread;

 private:
  std::shared_ptr<TcpSocket> LiveSocket() {
    auto live = socket();
    if (!live) Fail("The connection has been reset");
    return live;
  }

  void FlushTls() {
    uint8_t block[kBlockSize];
    for (int count; (count = BIO_read(SSL_get_wbio(tls_.get()), block, sizeof block)) > 0;) {
      LiveSocket()->Send(ByteSpan(block, count));
    }
  }

  std::mutex socketMutex_;
  std::shared_ptr<TcpSocket> socket_;
  std::mutex tlsMutex_;
  std::shared_ptr<SSL> tls_;
};

int TcpPeer::index() const { return state_->index; }

std::string TcpPeer::Read(size_t count) {
  while (state_->unread.size() < count) state_->Fill();
  std::string taken = state_->unread.substr(0, count);
  state_->unread.erase(0, count);
  return taken;
}

std::string TcpPeer::ReadUntil(std::string_view delimiter) {
  size_t end = 0;
  while ((end = state_->unread.find(delimiter)) == std::string::npos) state_->Fill();
  // Takes the delimiter out of `unread` but does not return it. With "Host: a\r\n\r\nbody" and a
  // blank line as delimiter, `end` is 7, 11 bytes are taken, "Host: a" is returned and "body"
  // stays.
  return Read(end + delimiter.size()).substr(0, end);
}

std::string TcpPeer::ReadToEnd() {
  try {
    while (true) state_->Fill();
  } catch (const Error&) {
    // The failure of `Fill` is the way out of the loop, so a silence of `kPatience` ends the text
    // just as a close does.
    return std::exchange(state_->unread, {});
  }
}

void TcpPeer::Write(std::string_view bytes) { state_->Write(bytes); }

void TcpPeer::Close() {
  if (const auto socket = state_->socket()) socket->Close();
}

void TcpPeer::Reset() { state_->Reset(); }

struct TcpServer::State {
  struct Connection {
    // Weak, so that the list does not keep a connection alive once its peers are gone.
    std::weak_ptr<TcpPeer::State> peer;
    std::atomic<bool> served = false;
    // Declared last, so that it is joined before `served`, which it writes, is destroyed.
    std::jthread thread;
  };

  void AcceptAll() {
    while (auto socket = listener.Accept()) {
      const std::lock_guard lock(mutex);
      // Erasing an entry joins its thread, so it waits until the handler is done.
      connections.remove_if([](const Connection& old) { return old.served && old.peer.expired(); });
      auto peer = std::make_shared<TcpPeer::State>(std::move(socket), count++, tls.get());
      Connection& connection = connections.emplace_back();
      connection.peer = peer;
      if (serve) {
        // `served` can be passed by reference because a list never moves its elements.
        connection.thread = std::jthread(&State::Serve, this, TcpPeer(std::move(peer)), std::ref(connection.served));
      } else {
        waiting.emplace_back(std::move(peer));
        arrived.notify_all();
      }
    }
  }

  void Serve(TcpPeer peer, std::atomic<bool>& served) {
    try {
      serve(peer);
    } catch (const Error&) {
      // A client that leaves is how most connections end.
    }
    peer.Close();
    // The last use of the connection's entry, which may be erased from now on.
    served = true;
  }

  std::function<void(TcpPeer&)> serve;
  std::shared_ptr<SSL_CTX> tls;
  TcpListener listener;
  std::atomic<int> count = 0;
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<TcpPeer> waiting;
  std::list<Connection> connections;
  std::thread acceptor;
};

TcpServer::TcpServer(std::function<void(TcpPeer&)> serve, Tls tls) : state_(std::make_unique<State>()) {
  // The handler and the context are set before the acceptor starts, as it reads them without a
  // lock.
  state_->serve = std::move(serve);
  if (tls != Tls::Off) state_->tls = MakeServerContext(tls);
  state_->acceptor = std::thread(&State::AcceptAll, state_.get());
}

TcpServer::TcpServer() : TcpServer(nullptr) {}

TcpServer::~TcpServer() {
  StopListening();
  CloseConnections();
  // Joins the handlers while the rest of the state, which they use, still exists. With the
  // acceptor gone, nothing adds to the list any more.
  state_->connections.clear();
}

int TcpServer::port() const { return state_->listener.port(); }
int TcpServer::connectionCount() const { return state_->count; }

TcpPeer TcpServer::Accept() {
  std::unique_lock lock(state_->mutex);
  // The condition also covers a client that connected before this call.
  if (!state_->arrived.wait_for(lock, kPatience, [this] { return !state_->waiting.empty(); })) Fail("Nobody connected");
  TcpPeer peer = std::move(state_->waiting.front());
  state_->waiting.pop_front();
  return peer;
}

void TcpServer::StopListening() {
  state_->listener.Close();
  // The check allows a second call, as when the destructor follows a test that has already stopped
  // listening.
  if (state_->acceptor.joinable()) state_->acceptor.join();
}

void TcpServer::CloseConnections() {
  const std::lock_guard lock(state_->mutex);
  for (const State::Connection& connection : state_->connections) {
    if (auto peer = connection.peer.lock()) TcpPeer(std::move(peer)).Close();
  }
}

int TcpServer::RefusingPort() {
  // Bound, so that nobody else gets the port, but never listening.
  static const Descriptor holder(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  static const int port = [] {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The address names port 0, so the system picks a free one, and `getsockname` reads back
    // which. Both statics last as long as the process, so each call gives the same port.
    if (bind(holder.get(), generic, size) != 0 || getsockname(holder.get(), generic, &size) != 0)
      throw SocketError(errno);
    return ntohs(address.sin_port);
  }();
  return port;
}

}  // namespace kelt::test
