/*
 * Sends requests on the caller's thread: Send adds the default headers, builds a Body around a
 * borrowed CurlMulti, and returns once the head has come. The rest arrives only as the caller
 * reads, because WaitUntil is the one place here that performs network work. Body's destructor
 * gives the pool back for later requests. Requests of one client share its options, its cookie jar
 * if enabled, and the list of idle pools, which the mutex guards.
 */
#include "platform/web/http_client.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/base/log.h"
#include "platform/web/detail/curl_transfer.h"
#include "platform/web/detail/speed_watch.h"

namespace kelt {

struct HttpClient::Shared {
  explicit Shared(Options options) : options(std::move(options)) {}

  // libcurl's connections cannot be shared between threads, so each request borrows a whole pool.
  std::shared_ptr<CurlMulti> Borrow() {
    const std::lock_guard lock(mutex);
    if (idle.empty()) return std::make_shared<CurlMulti>();
    // The pool returned last goes out first, as its connections are the likeliest to be still
    // open.
    const auto multi = idle.back();
    idle.pop_back();
    return multi;
  }

  void GiveBack(std::shared_ptr<CurlMulti> multi) {
    const std::lock_guard lock(mutex);
    idle.push_back(std::move(multi));
  }

  const Options options;
  CookieJar cookies;
  std::mutex mutex;
  std::vector<std::shared_ptr<CurlMulti>> idle;
};

// The reader's own thread drives the transfer, so a slow reader slows the server down instead of filling memory.
class HttpResponse::Body {
 public:
  Body(std::shared_ptr<HttpClient::Shared> client, const HttpRequest& request, Cancellation cancellation)
      : client_(std::move(client)),
        cancellation_(std::move(cancellation)),
        address_(WithoutQuery(request.url)),
        multi_(client_->Borrow()) {
    const CurlTransfer::Options options{.useProxy = client_->options.useProxy,
                                        .cookies = client_->options.cookies ? &client_->cookies : nullptr};
    try {
      transfer_ = std::make_unique<CurlTransfer>(multi_, request, options);
    } catch (const Error& error) {
      throw WebError(WebError::Kind::Connection, error.what());
    }
  }

  ~Body() {
    // The transfer must be gone before the pool is in the idle list, where another thread may
    // borrow it at once; a CurlMulti serves one thread at a time.
    transfer_.reset();
    client_->GiveBack(std::move(multi_));
  }

  HttpHead WaitForHead() {
    const double timeout = client_->options.timeout;
    WaitUntil([this] { return transfer_->head.has_value(); }, timeout,
              [timeout] { return fmt::format("Request timeout: no whole head came in {:g} s", timeout); });
    return *transfer_->head;
  }

  size_t Read(std::span<uint8_t> buffer) {
    Bytes& received = transfer_->received;
    // Cleared only when all of it has been taken. With 100000 bytes received and a 65536-byte
    // buffer, the calls return 65536 and then 34464, and the third waits for more. A return of 0
    // for a non-empty buffer means that the body has ended.
    if (taken_ == received.size()) {
      received.clear();
      taken_ = 0;
    }
    const double timeout = client_->options.readTimeout;
    WaitUntil([&] { return !received.empty(); }, timeout,
              [timeout] { return fmt::format("Request timeout: nothing came for {:g} s", timeout); });
    const size_t count = std::min(buffer.size(), received.size() - taken_);
    std::copy_n(received.begin() + taken_, count, buffer.begin());
    taken_ += count;
    return count;
  }

 private:
  // Also returns when the transfer has ended well. Only the time spent here counts against the low-speed rule.
  template <class Condition, class Explanation>
  void WaitUntil(Condition met, double timeout, Explanation timedOut) {
    using namespace std::chrono;
    constexpr auto kCancellationDelay = 20ms;
    const auto start = steady_clock::now();
    auto last = start;
    for (bool idle = false;; idle = true) {
      if (cancellation_.cancelled()) throw WebError(WebError::Kind::Cancelled, "Request cancelled");
      // Tested before the error, so bytes that came before a failure are still delivered.
      if (met()) return;
      if (!transfer_->error.empty()) throw WebError(WebError::Kind::Connection, transfer_->error);
      if (transfer_->ended) return;
      const auto now = steady_clock::now();
      waited_ += duration<double>(now - last).count();
      last = now;
      // The first pass skips this and the wait below, so Perform runs at least once before this
      // timeout can strike.
      if (idle && timeout > 0 && now - start > duration<double>(timeout)) GiveUp(timedOut());
      const LowSpeedLimit& limit = client_->options.lowSpeedLimit;
      // waited_ adds up over calls, while start is new in each. A limit of 100 bytes/s for 30 s
      // asks for 3000 bytes, sent and received together, per stretch.
      if (!speedWatch_.Holds(limit, waited_, transfer_->arrived + transfer_->sentBytes())) GiveUp(limit.Refusal());
      if (idle) multi_->WaitForActivity(kCancellationDelay);
      multi_->Perform();
    }
  }

  [[noreturn]] void GiveUp(std::string_view reason) const {
    const std::string error = fmt::format("{} from {}", reason, address_);
    Log::Warning("{}", error);
    throw WebError(WebError::Kind::Timeout, error);
  }

  // Keeps the cookie jar alive for the transfer, even when the HttpClient has gone.
  std::shared_ptr<HttpClient::Shared> client_;
  Cancellation cancellation_;
  std::string address_;
  std::shared_ptr<CurlMulti> multi_;
  std::unique_ptr<CurlTransfer> transfer_;
  size_t taken_ = 0;
  /// Seconds spent waiting for the server.
  double waited_ = 0;
  SpeedWatch speedWatch_;
};

// The base is initialised before body_, so body is still set when WaitForHead is called.
HttpResponse::HttpResponse(std::unique_ptr<Body> body) : HttpHead(body->WaitForHead()), body_(std::move(body)) {}
HttpResponse::HttpResponse(HttpResponse&&) noexcept = default;
HttpResponse& HttpResponse::operator=(HttpResponse&&) noexcept = default;
HttpResponse::~HttpResponse() = default;

size_t HttpResponse::Read(std::span<uint8_t> buffer) { return body_->Read(buffer); }

Bytes HttpResponse::ReadAll() {
  Bytes all;
  Bytes block(64 * 1024);
  while (const size_t count = Read(block)) all.insert(all.end(), block.begin(), block.begin() + count);
  return all;
}

HttpClient::HttpClient() : HttpClient(Options()) {}
HttpClient::HttpClient(Options options) : shared_(std::make_shared<Shared>(std::move(options))) {}

HttpResponse HttpClient::Send(HttpRequest request, const Cancellation& cancellation) const {
  for (const auto& [name, value] : shared_->options.headers) {
    // The request's own header wins, even with an empty value.
    if (!request.headers.Get(name)) request.headers.Set(name, value);
  }
  return HttpResponse(std::make_unique<HttpResponse::Body>(shared_, request, cancellation));
}

HttpResponse HttpClient::Get(std::string url, const Cancellation& cancellation) const {
  return Send({std::move(url)}, cancellation);
}

HttpResponse HttpClient::Head(std::string url, const Cancellation& cancellation) const {
  return Send({std::move(url), "HEAD"}, cancellation);
}

}  // namespace kelt
