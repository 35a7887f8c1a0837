/*
 * Runs a TCP connection by chaining asynchronous Asio operations behind a shared Connection. Once
 * the connection opens, a read fills one block, hands it to the owner and starts the next read,
 * until a pause breaks the chain and a resume starts it again. TcpClient only forwards to that
 * object, and closing detaches the owner from it.
 */
#include "platform/web/tcp_client.h"

#include "platform/web/detail/polled_connection.h"

// After the header above, which prepares for Asio.
#include <boost/asio/write.hpp>

#include "platform/base/error.h"

namespace kelt {

namespace asio = boost::asio;

class TcpClient::Connection final : public PolledConnection {
 public:
  Connection(Handlers handlers, size_t readSize) : handlers_(std::move(handlers)), block_(readSize) {}

  void SetPaused(bool paused) {
    paused_ = paused;
    // A pause and resume within one read must not start a second read into the same block, hence
    // the test of `reading_`. Before the connection is open, only the flag changes, and OnOpened
    // acts on it.
    if (!paused_ && !reading_ && isOpen()) Read();
  }

 private:
  void Greet() override { Open(); }

  void OnOpened() override {
    Read();
    Tell(handlers_.connected);
  }

  void Read() {
    reading_ = !paused_;
    if (!reading_) return;
    socket_.async_read_some(asio::buffer(block_), Then([this](size_t count) {
                              // The span points into `block_`, which the next read overwrites, so
                              // a handler must copy what it keeps.
                              Tell(handlers_.received, ByteSpan(block_).first(count));
                              Read();
                            }));
  }

  void Write(const Message& message, Completion done) override {
    asio::async_write(socket_, asio::buffer(message.bytes), std::move(done));
  }

  void OnWriteFailed(const ErrorCode& error) override { Tell(handlers_.sendFailed, error.message()); }

  // The owner has detached by now, so no handler runs from here.
  void TakeLeave() override { End({}); }

  void OnEnded(const ErrorCode& error) override {
    Tell(handlers_.ended, error == asio::error::eof ? "" : error.message());
  }

  const Handlers handlers_;
  Bytes block_;
  bool paused_ = false;
  /// A read is under way.
  bool reading_ = false;
};

TcpClient::TcpClient(const std::string& host, int port, Handlers handlers, size_t readSize)
    : connection_(std::make_shared<Connection>(std::move(handlers), readSize)) {
  if (host.empty() || !std::in_range<uint16_t>(port)) Fail("\"{}:{}\" is not an address", host, port);
  connection_->Start(host, port);
}

bool TcpClient::connected() const { return connection_->isOpen(); }

void TcpClient::Send(Bytes bytes) {
  if (connected()) connection_->Send({std::move(bytes)});
}

void TcpClient::Close() { connection_->Detach(); }

void TcpClient::PauseReading() { connection_->SetPaused(true); }

void TcpClient::ResumeReading() { connection_->SetPaused(false); }

}  // namespace kelt
