#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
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

  LoopbackServer();
  ~LoopbackServer();

  /// "http://127.0.0.1:port", without a closing slash.
  std::string address() const;
  void Answer(Replies replies);

 private:
  void Serve();

  std::unique_ptr<TcpListener> listener_;
  std::mutex mutex_;
  Replies replies_;
  std::thread thread_;
};

/// A whole reply with this status and body, and the length of the body.
Bytes HttpReply(int status, ByteSpan body);

}  // namespace kelt::fuzz
