/*
 * Serves HTTP from one background thread, a connection at a time: accept, read the request, ask
 * the handler for the reply's bytes, send them and close. Answer wraps its function into the same
 * kind of handler that AnswerWhole stores, so Serve knows only one. The handler is shared between
 * threads and guarded by the mutex.
 */
#include "fuzz/loopback_server.h"

#include <fmt/core.h>

#include <array>
#include <string_view>

#include "platform/base/text.h"
#include "platform/web/tcp_socket.h"

namespace kelt::fuzz {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr TcpSocket::Timeout kPatience{5000};

/// The request's head, and as much of its body as its length says. Empty when the client went away first.
std::string ReadRequest(TcpSocket& socket) {
  std::string request;
  std::array<uint8_t, 4096> buffer{};
  size_t bodyStart = std::string::npos;
  size_t bodyLength = 0;
  for (;;) {
    // Tested before receiving, as a body may arrive together with its head. With a head of 60
    // bytes and a length of 10, this returns once 70 bytes are there; without a length it returns
    // at the end of the head.
    if (bodyStart != std::string::npos && request.size() >= bodyStart + bodyLength) return request;
    const std::optional<size_t> count = socket.Receive(buffer, kPatience);
    if (!count || *count == 0) return "";
    request.append(reinterpret_cast<const char*>(buffer.data()), *count);
    if (bodyStart != std::string::npos) continue;
    // Searches everything received so far, because the blank line can be split between two reads.
    const size_t end = request.find(kEndOfHead);
    if (end == std::string::npos) continue;
    bodyStart = end + kEndOfHead.size();
    bodyLength = text::ParseUint(FieldOf(request, "content-length")).value_or(0);
  }
}

}  // namespace

std::string MethodOf(const std::string& request) { return request.substr(0, request.find(' ')); }

std::string TargetOf(const std::string& request) {
  const size_t start = request.find(' ');
  if (start == std::string::npos) return "";
  const size_t end = request.find(' ', start + 1);
  // For "GET /a/b?c HTTP/1.1" the spaces are at 3 and 10, so this takes 6 characters from 4.
  return request.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

std::string FieldOf(const std::string& request, std::string_view name) {
  const std::string head = text::ToLower(request.substr(0, request.find(kEndOfHead)));
  // The leading line break keeps a name from matching inside a value or as the tail of a longer
  // name.
  const std::string key = "\r\n" + std::string(name) + ":";
  const size_t field = head.find(key);
  if (field == std::string::npos) return "";
  const size_t value = field + key.size();
  return std::string(text::Trim(request.substr(value, head.find("\r\n", value) - value)));
}

// The thread starts in this list and uses the other members at once, so thread_ must stay declared
// last.
LoopbackServer::LoopbackServer() : listener_(std::make_unique<TcpListener>()), thread_([this] { Serve(); }) {}

LoopbackServer::~LoopbackServer() {
  // Closing ends the accept loop. Joining first would wait for a thread that is still blocked in
  // Accept.
  listener_->Close();
  thread_.join();
}

std::string LoopbackServer::address() const { return "http://127.0.0.1:" + std::to_string(listener_->port()); }

void LoopbackServer::Answer(Replies replies) {
  AnswerWhole([replies = std::move(replies)](const std::string& request) { return replies(TargetOf(request)); });
}

void LoopbackServer::AnswerWhole(Handler handler) {
  // Serve holds this lock while the handler runs, so a handler must not call Answer or AnswerWhole
  // itself.
  const std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void LoopbackServer::Serve() {
  while (const std::unique_ptr<TcpSocket> socket = listener_->Accept()) {
    try {
      const std::string request = ReadRequest(*socket);
      if (request.empty()) continue;
      Bytes reply;
      {
        const std::lock_guard lock(mutex_);
        // Without a handler the reply stays empty. A handler may throw nothing but SocketError, as
        // anything else would leave the thread and terminate the process.
        if (handler_) reply = handler_(request);
      }
      socket->Send(reply, kPatience);
      socket->Close();
    } catch (const SocketError&) {
      // The client gave up on this reply; the next connection is another request.
    }
  }
}

Bytes HttpReply(int status, ByteSpan body) {
  Bytes reply =
      ToBytes(fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", status, body.size()));
  reply.insert(reply.end(), body.begin(), body.end());
  return reply;
}

}  // namespace kelt::fuzz
