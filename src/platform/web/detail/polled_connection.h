#pragma once

// This version of Asio needs <utility> and does not include it.
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/bytes.h"

namespace kelt {

/// What TcpClient and WebSocket share: a socket that the frame loop drives, an outbox, and an orderly end. Its pending
/// operations keep it alive, so it can finish sending after its owner has gone.
class PolledConnection : public std::enable_shared_from_this<PolledConnection> {
 public:
  struct Message {
    Bytes bytes;
    bool isText = false;
  };

  virtual ~PolledConnection() = default;

  bool isOpen() const { return state_ == State::Open; }
  void Start(const std::string& host, int port);
  void Send(Message message);
  void Close();
  /// Closes, and calls no more handlers.
  void Detach();

 protected:
  using ErrorCode = boost::system::error_code;

  /// One handler type for every operation keeps the libraries' templates few.
  struct Completion {
    std::shared_ptr<PolledConnection> connection;
    std::function<void(size_t count)> next;
    bool isWrite = false;

    void operator()(const ErrorCode& error, size_t count = 0) const;
  };

  PolledConnection();

  /// Runs `next` when the operation has succeeded, and ends the connection when it has failed.
  Completion Then(std::function<void(size_t count)> next) { return {shared_from_this(), std::move(next)}; }
  void Open();
  void End(const ErrorCode& error);
  /// Ends the connection in a moment, unless it ends by itself.
  void EndSoon();
  /// Calls one of the owner's handlers.
  template <class Handler, class... Args>
  void Tell(const Handler& handler, const Args&... args) {
    if (handler) RunUnlessDetached([&] { handler(args...); });
  }

  /// The socket has connected. Calls `Open` when the protocol is ready.
  virtual void Greet() = 0;
  virtual void OnOpened() = 0;
  virtual void Write(const Message& message, Completion done) = 0;
  virtual void OnWriteFailed(const ErrorCode& error) = 0;
  /// Everything has been sent. Leads to `End`.
  virtual void TakeLeave() = 0;
  /// No error when we closed.
  virtual void OnEnded(const ErrorCode& error) = 0;

  boost::asio::ip::tcp::socket socket_;

 private:
  enum class State { Connecting, Open, Closing, Ended };

  void WriteNext();
  void EndAfter(std::chrono::seconds delay);
  void RunUnlessDetached(const std::function<void()>& action) const;

  boost::asio::ip::tcp::resolver resolver_;
  boost::asio::steady_timer deadline_;
  std::deque<Message> outbox_;
  State state_ = State::Connecting;
  bool detached_ = false;
};

}  // namespace kelt
