/*
 * Runs socket work in small slices on the frame loop: one shared io_context is polled in the Poll
 * phase, and results come back through Completion, which goes on to the next step or ends the
 * connection on an error. The state only moves forward, from Connecting towards Ended, and End
 * does its work once. A shared_ptr must own the object before Start, Send or Close, since pending
 * operations hold one.
 */
#include "platform/web/detail/polled_connection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>

#include "platform/world/frame_loop.h"

namespace kelt {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kFrameBudget = 3ms;
constexpr auto kConnectTimeout = 30s;
constexpr auto kClosingGrace = 2s;
constexpr auto kQuittingGrace = 500ms;

struct Driver {
  Driver() {
    FrameLoop::On(FramePhase::Poll).Add([this] { Poll(); });
    FrameLoop::shutDown().Add([this] { FinishClosing(); });
  }

  void Poll() {
    const auto deadline = Clock::now() + kFrameBudget;
    // An io_context that ran out of work stays stopped, and poll_one would do nothing until it is
    // restarted.
    context.restart();
    while (context.poll_one() > 0 && Clock::now() < deadline) {
    }
  }

  void FinishClosing() {
    const auto deadline = Clock::now() + kQuittingGrace;
    context.restart();
    while (closing > 0 && context.run_one_until(deadline) > 0) {
    }
  }

  asio::io_context context;
  // Connections in the Closing state: Close adds one and End takes it away. FinishClosing waits at
  // most kQuittingGrace for it to reach zero.
  int closing = 0;
};

// Never destroyed: static objects may own connections.
Driver& TheDriver() {
  static auto* driver = new Driver;
  return *driver;
}

}  // namespace

PolledConnection::PolledConnection()
    : socket_(TheDriver().context), resolver_(TheDriver().context), deadline_(TheDriver().context) {}

void PolledConnection::Completion::operator()(const ErrorCode& error, size_t count) const {
  if (connection->state_ == State::Ended) return;
  if (!error) return next(count);
  if (isWrite) connection->OnWriteFailed(error);
  connection->End(error);
}

void PolledConnection::Start(const std::string& host, int port) {
  EndAfter(kConnectTimeout);
  const Completion connected = Then([this](size_t) {
    ErrorCode ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    Greet();
  });
  resolver_.async_resolve(host, std::to_string(port), [this, connected](const ErrorCode& error, const auto& endpoints) {
    // End may have closed the socket while this result was queued; connecting now would open it
    // again.
    if (error || state_ == State::Ended) return connected(error);
    asio::async_connect(socket_, endpoints, [connected](const ErrorCode& error, const auto&) { connected(error); });
  });
}

void PolledConnection::Open() {
  if (state_ != State::Connecting) return;
  state_ = State::Open;
  deadline_.expires_at(Clock::time_point::max());
  OnOpened();
}

void PolledConnection::Send(Message message) {
  outbox_.push_back(std::move(message));
  // A longer queue means a write is under way, whose completion sends the rest. The front message
  // stays queued until then, because Write got a reference to it.
  if (outbox_.size() == 1) WriteNext();
}

void PolledConnection::WriteNext() {
  if (outbox_.empty()) {
    if (state_ == State::Closing) TakeLeave();
    return;
  }
  Completion written = Then([this](size_t) {
    outbox_.pop_front();
    WriteNext();
  });
  written.isWrite = true;
  Write(outbox_.front(), std::move(written));
}

void PolledConnection::Close() {
  if (state_ == State::Closing || state_ == State::Ended) return;
  const bool wasOpen = std::exchange(state_, State::Closing) == State::Open;
  ++TheDriver().closing;
  // Posted, so that OnEnded does not run inside the caller's Close.
  if (!wasOpen) return asio::post(TheDriver().context, [self = shared_from_this()] { self->End({}); });
  EndSoon();
  if (outbox_.empty()) TakeLeave();
}

void PolledConnection::Detach() {
  // Set before Close, which may already lead to a handler.
  detached_ = true;
  Close();
}

void PolledConnection::End(const ErrorCode& error) {
  if (state_ == State::Ended) return;
  // The state changes first, so completions that the calls below abort find Ended and do nothing.
  const bool weClosed = std::exchange(state_, State::Ended) == State::Closing;
  if (weClosed) --TheDriver().closing;
  ErrorCode ignored;
  resolver_.cancel();
  deadline_.cancel();
  socket_.close(ignored);
  OnEnded(weClosed ? ErrorCode() : error);
}

void PolledConnection::EndSoon() { EndAfter(kClosingGrace); }

void PolledConnection::EndAfter(std::chrono::seconds delay) {
  deadline_.expires_after(delay);
  deadline_.async_wait([self = shared_from_this()](const ErrorCode& cancelled) {
    // The wait may have been over already when the deadline was moved.
    if (!cancelled && self->deadline_.expiry() <= Clock::now()) self->End(asio::error::timed_out);
  });
}

void PolledConnection::RunUnlessDetached(const std::function<void()>& action) const {
  if (!detached_) Guarded(action);
}

}  // namespace kelt
