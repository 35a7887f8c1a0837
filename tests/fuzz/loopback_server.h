#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/base/bytes.h"

namespace kelt {
class TcpListener;
}

namespace kelt::fuzz {

/// An HTTP server on loopback whose replies a target writes whole, head included, so that a reader meets any bytes a
/// server could send. Each connection carries one request and one reply, and is closed after it.
class LoopbackServer {
 public:
  /// The reply's bytes to the request for this path and query.
  using Replies = std::function<Bytes(const std::string& target)>;
  /// The reply's bytes to the request's head and body, as they came.
  using Handler = std::function<Bytes(const std::string& request)>;

  LoopbackServer();
  ~LoopbackServer();

  /// "http://127.0.0.1:port", without a closing slash.
  std::string address() const;
  void Answer(Replies replies);
  void AnswerWhole(Handler handler);

 private:
  void Serve();

  std::unique_ptr<TcpListener> listener_;
  std::mutex mutex_;
  Handler handler_;
  std::thread thread_;
};

/// A whole reply with this status and body, and the length of the body.
Bytes HttpReply(int status, ByteSpan body);

/// "GET /a/b?c HTTP/1.1" gives "GET" and "/a/b?c".
std::string MethodOf(const std::string& request);
std::string TargetOf(const std::string& request);
/// The value of the head's field of this lower-case name, trimmed; empty when there is none.
std::string FieldOf(const std::string& request, std::string_view name);

}  // namespace kelt::fuzz
