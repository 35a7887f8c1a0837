#include "support/trickling_server.h"

#include <fmt/core.h>

#include "support/http_server.h"

namespace kelt::test {

TricklingServer::TricklingServer(std::vector<std::string> pieces)
    : pieces_(std::move(pieces)), server_([this](TcpPeer& peer) { Serve(peer); }) {}

std::vector<std::string> TricklingServer::Pieces(std::string_view head, std::string_view body) {
  std::vector<std::string> pieces;
  for (size_t start = 0; start < head.size();) {
    const size_t end = std::min(head.find('\n', start), head.size() - 1) + 1;
    pieces.emplace_back(head.substr(start, end - start));
    start = end;
  }
  for (const char byte : body) pieces.emplace_back(1, byte);
  return pieces;
}

TricklingServer::~TricklingServer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ticked_.notify_all();
}

std::string TricklingServer::Url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", server_.port(), path);
}

void TricklingServer::Tick() {
  {
    const std::lock_guard lock(mutex_);
    ++ticks_;
  }
  ticked_.notify_all();
}

void TricklingServer::Serve(TcpPeer& peer) {
  ReadRequest(peer);
  std::unique_lock lock(mutex_);
  for (int tick = ticks_; const std::string& piece : pieces_) {
    lock.unlock();
    peer.Write(piece);
    ++sent_;
    lock.lock();
    ticked_.wait(lock, [&] { return stopping_ || ticks_ > tick; });
    if (stopping_) return;
    ++tick;
  }
  ticked_.wait(lock, [&] { return stopping_; });
}

}  // namespace kelt::test
