#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "support/tcp_server.h"

namespace kelt::test {

/// A loopback server that answers every request with the same pieces: the first at once, and each of the others when
/// the test says so. It never closes a connection by itself.
class TricklingServer {
 public:
  explicit TricklingServer(std::vector<std::string> pieces);
  /// A reply in pieces: each line of the head, then each byte of the body.
  static std::vector<std::string> Pieces(std::string_view head, std::string_view body);
  ~TricklingServer();

  /// "http://127.0.0.1:port" and the path.
  std::string Url(std::string_view path = "/") const;
  int connectionCount() const { return server_.connectionCount(); }
  /// Lets every connection send its next piece.
  void Tick();
  /// The pieces written so far, on all connections.
  int sent() const { return sent_; }

 private:
  void Serve(TcpPeer& peer);

  const std::vector<std::string> pieces_;
  std::mutex mutex_;
  std::condition_variable ticked_;
  int ticks_ = 0;
  std::atomic<int> sent_ = 0;
  bool stopping_ = false;
  // Last, so that its connections end while the rest is still there.
  TcpServer server_;
};

}  // namespace kelt::test
