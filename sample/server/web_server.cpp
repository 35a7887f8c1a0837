#include "web_server.h"

#include <httplib.h>

#include "platform/base/descriptor.h"
#include "platform/base/error.h"

namespace kelt::sample {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
// A connection that is kept alive holds its thread, and one client opens dozens.
constexpr size_t kThreads = 64;

// The library's own options would let two servers share a port, and each get half of the requests.
void ReuseAddressOnly(int socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// The library keeps the system's reason to itself, so a second bind of our own asks for it.
std::string WhyNotBound(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) return SystemErrorText();
  ReuseAddressOnly(socket);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, kLoopback, &address.sin_addr);
  const bool bound = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  const std::string reason = bound ? "the port was taken meanwhile" : SystemErrorText();
  close(socket);
  return reason;
}

}  // namespace

WebServer::WebServer(int port, const UpdateSite& site, std::string voiceKey)
    : voice_(std::move(voiceKey)), http_(std::make_unique<httplib::Server>()), port_(port) {
  http_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  http_->set_socket_options(ReuseAddressOnly).set_tcp_nodelay(true).set_keep_alive_timeout(1);
  voice_.AddRoutes(*http_);
  site.AddRoutes(*http_);

  if (port == 0) port_ = http_->bind_to_any_port(kLoopback);
  if (port == 0 ? port_ < 0 : !http_->bind_to_port(kLoopback, port)) {
    Fail("Cannot listen on port {}: {}", port, WhyNotBound(port));
  }
  listener_ = std::jthread([this] { http_->listen_after_bind(); });
  // A server that is not running yet would ignore `stop`.
  while (!http_->is_running()) std::this_thread::yield();
}

WebServer::~WebServer() { http_->stop(); }

}  // namespace kelt::sample
